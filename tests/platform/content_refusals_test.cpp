// What the loaders refuse, the validator reports: one broken file of each kind
// the game reads (scenes, prefabs, materials, primitives, meshes, images,
// sounds, fonts, animations), dropped into a sound content folder, gives one
// finding naming that file, the object and the field where there is one. The
// validator loads through the game's own loaders, so each case is also
// something the game refuses instead of crashing on.

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/content/content_validator.h"
#include "platform/reflection.h"
#include "tests/support/engine_test.h"
#include "tests/support/temp_content.h"

namespace {
// Two values, 0 and 1, so that the number 7 in a scene matches neither. The unnamed namespace
// closes right after it because the traits specialization below cannot be written inside that
// namespace.
enum class RefusalMode { IDLE, ATTACK };
}  // namespace

// Has to come before the component registration below, which uses the enum as a field type; a
// specialization declared after its first use would be ill-formed.
template <>
struct engine::EnumTraits<RefusalMode> {
    static constexpr std::pair<const char*, RefusalMode> values[] = {{"IDLE", RefusalMode::IDLE},
                                                                     {"ATTACK", RefusalMode::ATTACK}};
};

namespace {

using namespace engine;
using Bytes = std::vector<uint8_t>;

// A component with one field for each kind of value that the scene cases break: a float out of
// range, an unknown enum number, an overlong text and a reference to a missing object.
class RefusalProbe : public Component {
public:
    float speed = 0.0f;
    RefusalMode mode = RefusalMode::IDLE;
    std::string label;
    Ref<GameObject> target;
};
// Makes the component and its fields known by name. Without it a scene using RefusalProbe would
// fail as an unknown component type, before reaching the field that the case is about.
RIDGEFIRE_COMPONENT(RefusalProbe, RF_FIELD(speed), RF_FIELD(mode), RF_FIELD(label), RF_FIELD(target));

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Appends the low `size` bytes of the value, least significant first unless bigEndian is set. With
// value 13 and size 4, big-endian shifts of 24, 16, 8 and 0 give 0, 0, 0, 13. The size may be at
// most 4, as a larger one would shift a 32-bit value by 32 or more.
void Put(Bytes& bytes, uint32_t value, int size, bool bigEndian = false) {
    for (int i = 0; i < size; ++i) {
        const int shift = 8 * (bigEndian ? size - 1 - i : i);
        bytes.push_back(uint8_t(value >> shift));
    }
}

// A file that cannot be opened gives an empty vector and no error, so a wrong path shows up only
// later, in the case that uses the bytes.
Bytes ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// A scene of one object with the given components.
std::string SceneWith(const std::string& components) {
    // The components are spliced in as raw JSON, so the caller must pass valid text. The object's
    // name, Truck, is what the expected findings quote.
    return R"({"objects": [{"name": "Truck", "components": [)" + components + "]}]}";
}

// The fields argument is a whole JSON object, braces included.
std::string Probe(const std::string& fields) {
    return SceneWith(R"({"type": "RefusalProbe", "fields": )" + fields + "}");
}

std::string TerrainWith(const std::string& fields) {
    return SceneWith(R"({"type": "Terrain", "fields": )" + fields + "}");
}

/// Objects nested `depth` deep.
std::string Nested(int depth) {
    std::string scene = R"({"objects": [)";
    // Each level opens an object and its children array, and the second loop closes them in the
    // same number. Depth 2 gives an N that holds an N with an empty children array, so depth is
    // the only thing that can be wrong.
    for (int i = 0; i < depth; ++i) scene += R"({"name": "N", "children": [)";
    for (int i = 0; i < depth; ++i) scene += "]}";
    return scene + "]}";
}

/// "N/N/.../N", `depth` names.
std::string NestedPath(int depth) {
    std::string path = "N";
    // Starts at 1 because the path already holds the first name: depth 3 gives "N/N/N".
    for (int i = 1; i < depth; ++i) path += "/N";
    return path;
}

/// The header of a PNG (signature and IHDR) claiming the given size: enough
/// for a reader to learn how much it would have to allocate.
Bytes PngHeader(uint32_t width, uint32_t height) {
    Bytes bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length of the IHDR data: width 4, height 4 and five single bytes make 13. PNG stores its
    // numbers big-endian, unlike the WAV file below.
    Put(bytes, 13, 4, true);
    for (char c : std::string("IHDR")) bytes.push_back(uint8_t(c));
    Put(bytes, width, 4, true);
    Put(bytes, height, 4, true);
    for (uint8_t b : {8, 6, 0, 0, 0}) bytes.push_back(b);  // 8-bit RGBA, no interlace
    Put(bytes, 0, 4);                                       // CRC
    return bytes;
}

/// A 16-bit PCM WAV file of silence.
Bytes Wav(uint16_t channels, uint32_t rate, uint32_t frames) {
    // Two bytes for each 16-bit sample. Six channels and 10 frames, for example, give 120 bytes.
    const uint32_t data = frames * channels * 2;
    Bytes bytes = Text("RIFF");
    // RIFF counts the bytes after this field: 4 for "WAVE", 24 for the fmt chunk with its header
    // and 8 for the data chunk's header make 36, plus the samples.
    Put(bytes, 36 + data, 4);
    for (char c : std::string("WAVEfmt ")) bytes.push_back(uint8_t(c));
    Put(bytes, 16, 4);
    // Format 1 is uncompressed PCM. The channels, rate, bytes per second, bytes per frame and bits
    // per sample follow in the order the format fixes.
    Put(bytes, 1, 2);
    Put(bytes, channels, 2);
    Put(bytes, rate, 4);
    Put(bytes, rate * channels * 2, 4);
    Put(bytes, channels * 2u, 2);
    Put(bytes, 16, 2);
    for (char c : std::string("data")) bytes.push_back(uint8_t(c));
    Put(bytes, data, 4);
    // Zero samples are silence. The data is really present, so a sound case fails for its rate,
    // channels or length and not for missing bytes.
    bytes.resize(bytes.size() + data, 0);
    return bytes;
}

Bytes GameFont() { return ReadAll(testsupport::ContentDir() / "resources/Fonts/LeagueSpartan-Bold.otf"); }

/// The game's font with its em square set to `units`.
Bytes FontWithEm(uint16_t units) {
    Bytes font = GameFont();
    // The number of tables, a big-endian 16-bit value at byte 4 of the font.
    const size_t tables = size_t(font[4]) << 8 | font[5];
    for (size_t i = 0; i < tables; ++i) {
        // Table records start at byte 12 and take 16 bytes each: tag, checksum, offset and length,
        // four bytes apiece. The offset is therefore read from record + 8.
        const size_t record = 12 + 16 * i;
        if (std::memcmp(&font[record], "head", 4) != 0) continue;
        const size_t head = size_t(font[record + 8]) << 24 | size_t(font[record + 9]) << 16 |
                            size_t(font[record + 10]) << 8 | font[record + 11];
        // The em square is the 16-bit value 18 bytes into the head table, high byte first. Nothing
        // else in the font changes, so it is still whole apart from this value.
        font[head + 18] = uint8_t(units >> 8);
        font[head + 19] = uint8_t(units);
    }
    return font;
}

// Takes its own copy, so the caller's bytes stay as they are. The length must be below the current
// size, since resize would otherwise pad with zeros instead of cutting.
Bytes Truncated(Bytes bytes, size_t length) {
    bytes.resize(length);
    return bytes;
}

// One broken file and the finding it must cause. Only the start of the finding is compared, so a
// case may leave out an ending that depends on a decoder or on details of the limit.
struct RefusalCase {
    // Also becomes the name of the generated test, so it has to be unique and made of letters and
    // digits.
    const char* name;
    std::string file;  // relative to the content folder
    Bytes bytes;
    std::string expected;  // the finding, or its start
    std::vector<std::pair<std::string, std::string>> others = {};  // files it needs
};

// Builds length + 1 prefabs, Chain0 to Chain<length>, each holding the next as its child.
// PrefabChain(20) writes 21 files. Every link resolves, so the length of the chain is the only
// reason to refuse it.
std::vector<std::pair<std::string, std::string>> PrefabChain(int length) {
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 0; i < length; ++i) {
        files.emplace_back("resources/Prefabs/Chain" + std::to_string(i) + ".prefab.json",
                           R"({"root": {"name": "Link", "children": [{"prefab": "Prefabs/Chain)" +
                               std::to_string(i + 1) + R"("}]}})");
    }
    // The last prefab has no child, which ends the chain without a missing file or a loop.
    files.emplace_back("resources/Prefabs/Chain" + std::to_string(length) + ".prefab.json",
                       R"({"root": {"name": "End"}})");
    return files;
}

// Runs when the tests are registered, before any test body, so the files it reads must already be
// in place by then. Each case breaks one rule and keeps the rest valid, because the test accepts
// exactly one finding for the file.
std::vector<RefusalCase> Cases() {
    const Bytes fuzzMesh = ReadAll(testsupport::SourceDir() / "tests/data/fuzz/mesh/coordinates-1e19.mesh");
    // Several numbers are chosen to slip past a careless conversion. 1e400 is beyond a double and
    // stops the JSON parser, while 3.5e38 fits a double but not a float, whose largest value is
    // about 3.4e38. Cut to 32 bits, 4294967296 would become 0 and 4294967299 would become 3, both
    // within their allowed ranges. A terrain sample of 2 at a height of 3e38 would give 6e38,
    // beyond a float, although both inputs are finite.
    return {
        // Scenes and prefabs: structure, numbers, enums, texts, depth.
        {"UnknownComponent", "scenes/Bad.scene.json", Text(SceneWith(R"({"type": "Turret"})")),
         "scenes/Bad.scene.json: Truck: components: unknown component type \"Turret\""},
        {"UnknownField", "scenes/Bad.scene.json", Text(Probe(R"({"sped": 1})")),
         "scenes/Bad.scene.json: Truck: RefusalProbe.sped: unknown field"},
        {"NumberBeyondADouble", "scenes/Bad.scene.json", Text(Probe(R"({"speed": 1e400})")),
         "scenes/Bad.scene.json: invalid JSON, number overflow parsing '1e400'"},
        {"NumberBeyondAFloat", "scenes/Bad.scene.json", Text(Probe(R"({"speed": 3.5e38})")),
         "scenes/Bad.scene.json: Truck: RefusalProbe.speed: number out of range for a float"},
        {"EnumNumberOutOfRange", "scenes/Bad.scene.json", Text(Probe(R"({"mode": 7})")),
         "scenes/Bad.scene.json: Truck: RefusalProbe.mode: no enumeration value is 7"},
        {"TextTooLong", "scenes/Bad.scene.json",
         Text(Probe(R"({"label": ")" + std::string(5000, 'x') + R"("})")),
         "scenes/Bad.scene.json: Truck: RefusalProbe.label: text longer than 4096 characters"},
        {"NestedTooDeep", "scenes/Bad.scene.json", Text(Nested(100)),
         "scenes/Bad.scene.json: " + NestedPath(64) + ": children: objects nested deeper than 64 levels"},
        {"PrefabChainTooLong", "scenes/Bad.scene.json",
         Text(R"({"objects": [{"prefab": "Prefabs/Chain0"}]})"),
         "scenes/Bad.scene.json: prefab: ", PrefabChain(20)},
        {"UnknownTag", "scenes/Bad.scene.json", Text(R"({"objects": [{"name": "A", "tag": "Boss"}]})"),
         "scenes/Bad.scene.json: A: tag: unknown tag \"Boss\""},
        {"LayerOutOfRange", "scenes/Bad.scene.json", Text(R"({"objects": [{"name": "A", "layer": 40}]})"),
         "scenes/Bad.scene.json: A: layer: layers are 0 to 31"},
        // Whatever the file holds, messages quote 40 characters of it at most.
        {"UnknownFieldNameQuotedShort", "scenes/Bad.scene.json",
         Text(Probe(R"({")" + std::string(5000, 'k') + R"(": 1})")),
         "scenes/Bad.scene.json: Truck: RefusalProbe." + std::string(40, 'k') + "...: unknown field"},
        {"ResourcePathTooLong", "scenes/Bad.scene.json",
         Text(R"({"objects": [{"prefab": ")" + std::string(5000, 'p') + R"("}]})"),
         "scenes/Bad.scene.json: prefab: resource path \"" + std::string(40, 'p') +
             "...\" refused: the path is longer than 1024 characters"},
        {"DanglingReference", "scenes/Bad.scene.json", Text(Probe(R"({"target": {"ref": 9}})")),
         "scenes/Bad.scene.json: Truck: RefusalProbe.target: no object has id 9 in this file"},
        {"PrefabWithoutRoot", "resources/Prefabs/Bad.prefab.json", Text(R"({"objects": []})"),
         "resources/Prefabs/Bad.prefab.json: expected an object with \"root\": {...}"},
        // A terrain whose values are each finite but whose ground would not be.
        {"TerrainHeightBeyondItsSize", "scenes/Bad.scene.json",
         Text(TerrainWith(R"({"heightmapResolution": 2, "size": [400, 3e38, 400], "heights": [0, 0, 2, 0]})")),
         "scenes/Bad.scene.json: Truck: Terrain.heights: heights[2] is 2.000000; samples are 0 to 1 of size.y"},
        {"TerrainSizeBeyondAMillionMetres", "scenes/Bad.scene.json",
         Text(TerrainWith(R"({"size": [1e20, 10, 1e20]})")),
         "scenes/Bad.scene.json: Truck: Terrain.size: each extent must be within 1000000 m"},
        {"TerrainHeightsNotSquare", "scenes/Bad.scene.json",
         Text(TerrainWith(R"({"heightmapResolution": 3, "heights": [0, 0, 0, 0]})")),
         "scenes/Bad.scene.json: Truck: Terrain.heights: 4 values where heightmapResolution 3 needs 9"},
        {"TerrainResolutionTooFine", "scenes/Bad.scene.json",
         Text(TerrainWith(R"({"heightmapResolution": 100000})")),
         "scenes/Bad.scene.json: Truck: Terrain.heightmapResolution: expected 2 to 4097 samples a side"},
        // Materials and primitives.
        {"MaterialColourBeyondOne", "resources/Materials/Bad.material.json", Text(R"({"color": [2, 0, 0]})"),
         "resources/Materials/Bad.material.json: color: expected a colour"},
        {"MaterialScaleBeyondAFloat", "resources/Materials/Bad.material.json",
         Text(R"({"textureScale": [1e39, 1]})"),
         "resources/Materials/Bad.material.json: textureScale: number out of range for a float"},
        {"MaterialQueueOutOfRange", "resources/Materials/Bad.material.json",
         Text(R"({"renderQueue": 4294967296})"),
         "resources/Materials/Bad.material.json: renderQueue: expected a whole number from -1 to 5000"},
        {"MaterialUnknownMode", "resources/Materials/Bad.material.json", Text(R"({"renderMode": 3})"),
         "resources/Materials/Bad.material.json: renderMode: expected one of Opaque, Transparent"},
        {"PrimitiveSegmentsWrapping", "resources/Primitives/Bad.primitive.json",
         Text(R"({"shape": "Cone", "segments": 4294967299})"),
         "resources/Primitives/Bad.primitive.json: segments: expected a whole number from 3 to 64"},
        {"PrimitiveJitterHuge", "resources/Primitives/Bad.primitive.json",
         Text(R"({"shape": "Box", "jitter": 1e30})"),
         "resources/Primitives/Bad.primitive.json: jitter: expected a number from 0 to 1e+06"},
        // Meshes.
        {"MeshCoordinatesHuge", "resources/Meshes/bad.mesh", fuzzMesh,
         "resources/Meshes/bad.mesh: not a valid mesh file: a vertex lies beyond 1000000 m of the origin"},
        {"MeshTruncated", "resources/Meshes/bad.mesh", Truncated(fuzzMesh, 100),
         "resources/Meshes/bad.mesh: not a valid mesh file: 100 bytes where its counts need 148"},
        // Images (a header claiming 400 MB of pixels, which the decoder itself would allocate).
        {"ImageTooLarge", "resources/Images/bad.png", PngHeader(10000, 10000),
         "resources/Images/bad.png: image of 10000 x 10000 pixels, larger than 4096 on a side"},
        {"ImageTruncated", "resources/Images/bad.png",
         Truncated(ReadAll(testsupport::ContentDir() / "resources/Textures/impact-ring.png"), 200),
         "resources/Images/bad.png: cannot read image ("},
        // Sounds.
        {"SoundRateTooLow", "resources/Sounds/bad.wav", Wav(1, 1, 100000),
         "resources/Sounds/bad.wav: WAV of sample rate 1 Hz (expected 8000 to 192000)"},
        {"SoundSurroundChannels", "resources/Sounds/bad.wav", Wav(6, 44100, 10),
         "resources/Sounds/bad.wav: WAV of 6 channels (a clip is mono or stereo)"},
        {"SoundTooLong", "resources/Sounds/bad.wav", Wav(1, 8000, 8000 * 301),
         "resources/Sounds/bad.wav: WAV of longer than 300 seconds"},
        {"SoundTruncated", "resources/Sounds/bad.wav", Truncated(Wav(1, 44100, 10), 20),
         "resources/Sounds/bad.wav: cannot read WAV: "},
        // Fonts.
        {"FontTruncated", "resources/Fonts/Bad.otf", Truncated(GameFont(), 4000),
         "resources/Fonts/Bad.otf: not a whole TrueType or OpenType font: truncated (table '"},
        {"FontEmSquareZero", "resources/Fonts/Bad.otf", FontWithEm(0),
         "resources/Fonts/Bad.otf: not a whole TrueType or OpenType font: an em square of 0 units"},
        // Animations.
        {"AnimationTimeBeyondAFloat", "resources/Animations/Bad.anim.json",
         Text(R"({"length": 1e39, "tracks": []})"),
         "resources/Animations/Bad.anim.json: length: number out of range for a float"},
    };
}

class ContentRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// Writes the case's files into a content folder of its own and validates the whole folder, so the
// test also notices when one broken file causes findings elsewhere.
TEST_P(ContentRefusalTest, TheValidatorReportsWhatTheGameWouldRefuse) {
    const RefusalCase& refusal = GetParam();
    testsupport::TempContent content;
    for (const auto& [file, text] : refusal.others) content.Write(file, text);
    content.Write(refusal.file, refusal.bytes);
    // Files the case needs may have findings of their own (a prefab chain is
    // too long from its first links too); no other file may.
    std::vector<ContentFinding> found;
    // Sorts the findings by file: those of the broken file are kept for the checks below, and the
    // others are accepted only for files listed with the case.
    for (const ContentFinding& finding : ValidateContent(content.Path())) {
        if (finding.file == refusal.file) {
            found.push_back(finding);
            continue;
        }
        bool needed = false;
        for (const auto& other : refusal.others) needed = needed || other.first == finding.file;
        // An EXPECT, so a run lists each stray finding instead of stopping at the first.
        EXPECT_TRUE(needed) << finding.ToString();
    }
    // Must stop the test when the count is wrong, as the next lines read found[0]. Two findings
    // fail as well: one fault is to be reported once.
    ASSERT_EQ(found.size(), 1u) << "no finding for " << refusal.file;
    // Cuts the finding to the length of the expected text, which makes this a comparison of
    // prefixes. A finding shorter than expected simply compares unequal.
    EXPECT_EQ(found[0].ToString().substr(0, refusal.expected.size()), refusal.expected)
        << found[0].ToString();
}

// The last argument names each test after its case instead of its index, so a failure shows which
// file kind and fault it concerns.
INSTANTIATE_TEST_SUITE_P(EveryLoader, ContentRefusalTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
