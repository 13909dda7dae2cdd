// Reading model files: groups, mirrors, includes, palettes, colour adjustments,
// material slots, and the messages for bad descriptions.

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "fracture/geometry/mesh_metrics.h"
#include "platform/content/content_fault.h"
#include "tests/support/engine_test.h"
#include "tools/author/model_baker.h"
#include "tools/author/model_builder.h"
#include "tools/author/model_closure.h"
#include "tools/author/model_parser.h"

namespace author {
namespace {

namespace fs = std::filesystem;

// Gives each test its own models folder. Files stay there until the test ends, so a model saved
// with Write can be included by a later Parse. Parse saves its text as the model "test", which is
// why expected messages start with models/test.model.json.
class ModelParserTest : public ::testing::Test {
protected:
    fs::path Root() const { return _temp.Path() / "models"; }

    fs::path Write(const std::string& name, const std::string& json) const {
        const fs::path path = Root() / (name + ModelParser::kExtension);
        // A name may hold a folder, as "trees/Pine" does, so the parent is created first.
        fs::create_directories(path.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before a parser opens it.
        std::ofstream(path) << json;
        return path;
    }

    ModelDescription Parse(const std::string& json) const {
        return ModelParser(Root()).ParseFile(Write("test", json));
    }

    /// The message of reading and building the model, or "" when it is fine.
    std::string ErrorOf(const std::string& json) const {
        // Parsing and building share the try block, so a fault from either step is returned. Other
        // exception types pass through and fail the test.
        try {
            const ModelDescription model = Parse(json);
            ModelBaker::Build(model, "test");
        } catch (const engine::ContentFault& fault) {
            return fault.what();
        }
        return {};
    }

private:
    testsupport::TempDir _temp;
};

TEST_F(ModelParserTest, MirrorsGroupsAndTransformsPlaceParts) {
    const ModelDescription model = Parse(R"({
      "color": "#ff0000",
      "parts": [
        {"type": "group", "name": "axle", "position": [0, 1, 0], "mirror": ["x", "z"], "parts": [
          {"type": "cylinder", "name": "wheel", "radius": 0.5, "height": 0.3, "position": [1, 0, 2],
           "rotation": [0, 0, 90]}
        ]}
      ]})");
    // The wheel at (1, 0, 2) is lifted by the group to (1, 1, 2). Mirroring in x makes two copies
    // and mirroring in z doubles those to four, in the order original, x, z, both.
    ASSERT_EQ(model.parts.size(), 4u);
    std::vector<glm::vec3> centres;
    // Column 3 of a glm matrix holds the translation.
    for (const ModelPart& part : model.parts) centres.emplace_back(part.transform[3]);
    EXPECT_EQ(centres[0], glm::vec3(1, 1, 2));
    EXPECT_EQ(centres[1], glm::vec3(-1, 1, 2));
    EXPECT_EQ(centres[2], glm::vec3(1, 1, -2));
    EXPECT_EQ(centres[3], glm::vec3(-1, 1, -2));
    // The label gives the path through the groups and names the mirror that made the copy, so
    // messages can tell copies apart.
    EXPECT_EQ(model.parts[1].label, "parts[0] \"axle\" (mirror x) / parts[0] \"wheel\" (cylinder)");
    // Mirrored copies still make closed, outward meshes.
    const engine::Mesh mesh = ModelBuilder::Build(model);
    EXPECT_EQ(MeshMetrics::OpenEdgeCount(ModelClosure::ToMeshData(mesh)), 0u);
    // A reflection turns triangles inside out unless their winding is reversed. Without that, the
    // copies mirrored once would count as negative volume, and the sum would be 1 - 1 - 1 + 1 = 0
    // wheels instead of 4.
    EXPECT_NEAR(MeshMetrics::SignedVolume(ModelClosure::ToMeshData(mesh)),
                4 * MeshMetrics::SignedVolume(
                        ModelClosure::ToMeshData(ModelBuilder::BuildPart(model.parts[0]))),
                1e-5);
}

TEST_F(ModelParserTest, ColoursComeFromPalettesGroupsAndAdjustments) {
    fs::create_directories(Root());
    // This palette lies in the models root and must exist before Parse. The model's own "body"
    // refers to "olive" in it, so a colour name may lead through two palettes.
    std::ofstream(Root() / "palette.json") << R"({"olive": "#808000", "steel": [0.5, 0.5, 0.5]})";
    const ModelDescription model = Parse(R"({
      "palette": {"body": "olive"},
      "color": "steel",
      "parts": [
        {"type": "box", "size": [1, 1, 1]},
        {"type": "box", "size": [1, 1, 1], "color": "body", "position": [3, 0, 0]},
        {"type": "group", "color": "#ffffff", "tint": 0.5, "mix": {"color": "#000000", "amount": 0.5},
         "parts": [{"type": "box", "size": [1, 1, 1], "position": [6, 0, 0]}]}
      ]})");
    ASSERT_EQ(model.parts.size(), 3u);
    // The first box names no colour and takes the model's "steel".
    EXPECT_EQ(model.parts[0].color, engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    // Hex 80 is 128 of 255, compared with a tolerance because of the conversion to float.
    EXPECT_NEAR(model.parts[1].color.r, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(model.parts[1].color.b, 0.0f);
    // White is halved by the tint and halved again by mixing in 50% black: 1 x 0.5 x 0.5 = 0.25.
    // Alpha stays at 1.
    EXPECT_EQ(model.parts[2].color, engine::Color(0.25f, 0.25f, 0.25f, 1.0f));
}

TEST_F(ModelParserTest, IncludedModelsKeepTheirColoursUnderOverridesAndSnowCover) {
    Write("trees/Pine", R"({
      "palette": {"leaf": "#206020"},
      "materials": ["bark", "leaves"],
      "parts": [
        {"type": "cylinder", "radius": 0.2, "height": 2, "color": "#604020", "material": "bark"},
        {"type": "cone", "radius": 1, "height": 2, "position": [0, 2, 0], "color": "leaf", "material": "leaves",
         "topColor": "#00ff00"}
      ]})");
    const ModelDescription model = Parse(R"({
      "materials": ["leaves", "glow"],
      "parts": [
        {"type": "model", "model": "trees/Pine", "position": [5, 0, 0], "palette": {"leaf": "#ff0000"},
         "topColor": "#ffffff", "topAngle": 80}
      ]})");
    ASSERT_EQ(model.parts.size(), 2u);
    // The palette given on the including part replaces the Pine's own "leaf", so the cone is red
    // and not #206020.
    EXPECT_EQ(model.parts[1].color, engine::Color(1, 0, 0, 1));
    // The including part's snow wins over the cone's own top colour.
    ASSERT_TRUE(model.parts[1].topColor.has_value());
    EXPECT_EQ(*model.parts[1].topColor, engine::Color(1, 1, 1, 1));
    EXPECT_EQ(model.parts[1].topAngle, 80.0f);
    // Slots map by name; the included model's new slot is appended.
    EXPECT_EQ(model.materials, (std::vector<std::string>{"leaves", "glow", "bark"}));
    // Inside the Pine, bark is slot 0 and leaves is slot 1. After the merge they are 2 and 0, so
    // slot numbers of an included model cannot be carried over as they are.
    EXPECT_EQ(model.parts[0].materialSlot, 2);
    EXPECT_EQ(model.parts[1].materialSlot, 0);
    // The offset of the include, (5, 0, 0), is added to the cone's own (0, 2, 0).
    EXPECT_EQ(glm::vec3(model.parts[1].transform[3]), glm::vec3(5, 2, 0));
    // The including file and the Pine.
    EXPECT_EQ(model.sources.size(), 2u);
    // No part uses "glow", yet it counts: the mesh has one submesh for each slot in the list, not
    // for each slot in use.
    EXPECT_EQ(ModelBuilder::Build(model).SubMeshCount(), 3);
}

TEST_F(ModelParserTest, AnchorsAreRead) {
    const ModelDescription model = Parse(R"({
      "color": "#ffffff", "parts": [{"type": "box", "size": [1, 1, 1]}],
      "anchors": {"shotPoint": {"position": [3, 0, 0], "rotation": [0, 0, -90]}, "hub": [0, 1, 0]}})");
    // An anchor is either an object with position and rotation or a bare position. "hub" is
    // written second but expected first, so the order in the file is not what counts.
    ASSERT_EQ(model.anchors.size(), 2u);
    EXPECT_EQ(model.anchors[0].name, "hub");
    EXPECT_EQ(model.anchors[1].rotation, glm::vec3(0, 0, -90));
}

struct ErrorCase {
    // Becomes part of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    const char* json;
    const char* message;  // expected part of the message
};

// Joins the helpers of ModelParserTest with GetParam, which supplies one row of the table for each
// run.
class ModelErrorTest : public ModelParserTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ModelErrorTest, NamesTheFilePartAndField) {
    // Both files are written for every row, though only the include rows refer to them. Loop
    // includes itself, and Bad has a three-digit colour, which is rejected.
    Write("Loop", R"({"parts": [{"type": "model", "model": "Loop"}]})");
    Write("Bad", R"({"color": "#fff", "parts": [{"type": "box", "size": [1, 1, 1]}]})");
    const std::string message = ErrorOf(GetParam().json);
    // A model that is accepted gives an empty message, in which the expected text cannot be found,
    // so a missing error fails the row too.
    EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
}

// Several rows sit right at a limit. The bevel of 0.5 on a box of size 1 is exactly half, and the
// limit itself is excluded. The crossing outline has edge 0 from (0, 0) to (1, 1) and edge 2 from
// (1, 0) to (0, 1), which meet at (0.5, 0.5). In the last row the walls end at height 1.5 + 1.5 =
// 3, while the chimney starts at 3.4 - 0.5 = 2.9, an overlap of 0.1.
const ErrorCase kErrors[] = {
    {"invalid_json", R"({"parts": [)",
     "models/test.model.json: invalid JSON, parse error at line 1"},
    {"no_parts", R"({"color": "#fff000"})", "models/test.model.json: parts: is required"},
    {"unknown_model_field", R"({"colour": "#fff000", "parts": []})",
     "colour: is not a model field"},
    {"unknown_type", R"({"parts": [{"type": "blob"}]})",
     "parts[0]: type: 'blob' is not one of box"},
    {"misspelt_field",
     R"({"color": "#ffffff", "parts": [{"type": "box", "name": "hull", "size": [1, 1, 1], "positon": [0, 0, 0]}]})",
     "parts[0] \"hull\": positon: is not a field of a box part"},
    {"missing_colour", R"({"parts": [{"type": "box", "size": [1, 1, 1]}]})",
     "parts[0]: color: is missing (set it on the part, a group or the model)"},
    {"bad_hex", R"({"color": "#12345g", "parts": [{"type": "box", "size": [1, 1, 1]}]})",
     "not hex"},
    {"unknown_palette_name", R"({"color": "olive", "parts": [{"type": "box", "size": [1, 1, 1]}]})",
     "color: no palette colour named 'olive'"},
    {"colour_out_of_range",
     R"({"color": [1, 2, 0], "parts": [{"type": "box", "size": [1, 1, 1]}]})",
     "colour channels must be from 0 to 1"},
    {"negative_size",
     R"({"color": "#ffffff", "parts": [{"type": "group", "parts": [{"type": "box", "size": [1, -1, 1]}]}]})",
     "parts[0] / parts[0]: size: must be three positive numbers"},
    {"zero_scale",
     R"({"color": "#ffffff", "parts": [{"type": "box", "size": [1, 1, 1], "scale": [1, 0, 1]}]})",
     "scale: must not be zero"},
    {"too_many_sides",
     R"({"color": "#ffffff", "parts": [{"type": "cylinder", "radius": 1, "height": 1, "sides": 200}]})",
     "sides: must be a whole number from 3 to 64"},
    {"bevel_too_big",
     R"({"color": "#ffffff", "parts": [{"type": "bevelBox", "size": [1, 1, 1], "bevel": 0.5}]})",
     "bevel: must be above 0 and below half the smallest size"},
    {"crossing_outline",
     R"({"color": "#ffffff", "parts": [{"type": "extrude", "depth": 1, "points": [[0, 0], [1, 1], [1, 0], [0, 1]]}]})",
     "points: edges 0 and 2 cross"},
    {"lathe_pinched_on_axis",
     R"({"color": "#ffffff", "parts": [{"type": "lathe", "points": [[1, 0], [0, 1], [1, 2]]}]})",
     "points[1]: only the first and last point may lie on the axis"},
    {"sphere_both_kinds",
     R"({"color": "#ffffff", "parts": [{"type": "sphere", "radius": 1, "subdivisions": 1, "rings": 4}]})",
     "an icosphere (subdivisions) has no segments or rings"},
    {"bad_mirror",
     R"({"color": "#ffffff", "parts": [{"type": "box", "size": [1, 1, 1], "mirror": "w"}]})",
     "mirror: must be \"x\", \"y\", \"z\" or a list of them"},
    {"unknown_material",
     R"({"color": "#ffffff", "parts": [{"type": "box", "size": [1, 1, 1], "material": "glass"}]})",
     "material: 'glass' is not a slot in materials"},
    {"missing_include", R"({"parts": [{"type": "model", "model": "trees/Oak"}]})",
     "parts[0]: model: no model 'trees/Oak' (models/trees/Oak.model.json)"},
    {"include_escapes", R"({"parts": [{"type": "model", "model": "../secret"}]})",
     "must be a model name inside the models folder"},
    {"include_cycle", R"({"parts": [{"type": "model", "model": "Loop"}]})",
     "'Loop' includes itself"},
    {"error_in_included_model", R"({"parts": [{"type": "model", "name": "tree", "model": "Bad"}]})",
     "models/Bad.model.json: color: colour '#fff' must be #rrggbb or #rrggbbaa (included by "
     "models/test.model.json parts[0] \"tree\")"},
    {"closed_model_with_touching_parts", R"({"color": "#ffffff", "closed": true, "parts": [
       {"type": "box", "name": "walls", "size": [4, 3, 4], "position": [0, 1.5, 0]},
       {"type": "box", "name": "chimney", "size": [0.5, 1, 0.5], "position": [1, 3.4, 1]}]})",
     "closed: parts[0] \"walls\" (box) and parts[1] \"chimney\" (box) touch or overlap"},
};

// The lambda names each run after its row, so a failure shows "bad_hex" instead of an index.
INSTANTIATE_TEST_SUITE_P(BadDescriptions, ModelErrorTest, ::testing::ValuesIn(kErrors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelParserTest, ClosedModelWithSeparateClosedPartsBuilds) {
    // The counterpart of the last error row: the small box now starts at 3.6 - 0.5 = 3.1, leaving
    // a gap of 0.1 above the walls. Its mirrored copy spans x from -1.25 to -0.75, apart from the
    // original at 0.75 to 1.25, so all three parts are separate.
    EXPECT_EQ(ErrorOf(R"({"color": "#ffffff", "closed": true, "parts": [
       {"type": "box", "size": [4, 3, 4], "position": [0, 1.5, 0]},
       {"type": "box", "size": [0.5, 1, 0.5], "position": [1, 3.6, 1], "mirror": "x"}]})"),
              "");
}

}  // namespace
}  // namespace author
