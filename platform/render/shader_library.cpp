// The renderer's GLSL ES 3.00 programs.
//
// Index: [SECTION] Shared declarations  [SECTION] Surface  [SECTION] Shadow
//        [SECTION] Outline  [SECTION] Sky  [SECTION] Particles  [SECTION] Library

#include <string>

#include "platform/log.h"
#include "platform/render/shader_library_internal.h"

namespace engine::render {
namespace {

// [SECTION] Shared declarations

constexpr const char* kFrameBlock = R"(
precision highp float;
layout(std140) uniform Frame {
    mat4 uViewProjection;
    mat4 uShadowMatrix;
    mat4 uInverseViewProjection;
    vec4 uCameraPosition;
    vec4 uSunDirection;
    vec4 uSunColor;
    vec4 uAmbientSky;
    vec4 uAmbientGround;
    vec4 uFogColor;
    vec4 uFogParams;
    vec4 uShadowParams;
    vec4 uScreen;
    vec4 uSkyTop;
    vec4 uSkyHorizon;
    vec4 uSkyGround;
};
float FogAmount(vec3 worldPosition) {
    float distanceToEye = distance(worldPosition, uCameraPosition.xyz);
    return clamp((distanceToEye - uFogParams.x) * uFogParams.y, 0.0, 1.0) * uFogParams.z;
}
)";

// BuildAndBind puts this in front of each vertex shader it compiles, sky and particles included,
// though those two never call InstanceModel. The locations must agree with kModel0 and kTint in
// AttributeLocation. The mat4 constructor takes columns, so aModel3 carries the translation.
constexpr const char* kInstanceInputs = R"(
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aTint;
mat4 InstanceModel() { return mat4(aModel0, aModel1, aModel2, aModel3); }
)";

// [SECTION] Surface

constexpr const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aVertexColor;
uniform vec4 uTextureTransform;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vShadowPosition;
void main() {
    mat4 model = InstanceModel();
    vec4 world = model * vec4(aPosition, 1.0);
    // Normals go through the inverse transpose: the cofactors of the 3x3 part,
    // with the determinant's sign so that mirrored objects keep outward normals.
    mat3 m = mat3(model);
    vec3 c0 = cross(m[1], m[2]);
    vec3 c1 = cross(m[2], m[0]);
    vec3 c2 = cross(m[0], m[1]);
    vec3 n = (c0 * aNormal.x + c1 * aNormal.y + c2 * aNormal.z) * sign(dot(m[0], c0));
    vNormal = n * inversesqrt(max(dot(n, n), 1e-20));
    vWorldPosition = world.xyz;
    vUv = aUv * uTextureTransform.xy + uTextureTransform.zw;
    vColor = aTint;
#ifdef VERTEX_COLOR
    vColor *= aVertexColor;
#endif
#ifdef RECEIVE_SHADOWS
    // Normal offset: look the shadow up a little off the surface against acne.
    vShadowPosition = (uShadowMatrix * vec4(world.xyz + vNormal * uShadowParams.y, 1.0)).xyz;
#else
    vShadowPosition = vec3(0.0);
#endif
    gl_Position = uViewProjection * world;
}
)";

// Light scales the tinted and textured colour, then emission is added, then fog is mixed in, so
// emission ignores shadows but still fades with distance. Points outside the shadow map count as
// lit. Near the fade end shadows give way to full light: with a fade from 40 to 50, a point 45
// away has fade 0.5, so four shadowed taps return 0.5 instead of 0. The normal is flipped on back
// faces so that both sides of a thin surface are lit.
constexpr const char* kSurfaceFragment = R"(
precision highp sampler2DShadow;
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vShadowPosition;
uniform sampler2D uMainTexture;
uniform sampler2DShadow uShadowMap;
uniform vec4 uEmission;
out vec4 fragColor;
#ifdef RECEIVE_SHADOWS
float ShadowLight() {
    vec3 p = vShadowPosition;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Four bilinear-compared taps: a soft 3x3 texel footprint.
    float t = uShadowParams.x;
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-0.6, -0.6) * t, p.z))
              + texture(uShadowMap, vec3(p.xy + vec2(0.6, -0.6) * t, p.z))
              + texture(uShadowMap, vec3(p.xy + vec2(-0.6, 0.6) * t, p.z))
              + texture(uShadowMap, vec3(p.xy + vec2(0.6, 0.6) * t, p.z));
    float fade = clamp((distance(vWorldPosition, uCameraPosition.xyz) - uShadowParams.z) /
                       max(uShadowParams.w - uShadowParams.z, 1e-3), 0.0, 1.0);
    return mix(lit * 0.25, 1.0, fade);
}
#endif
void main() {
    vec4 color = vColor;
#ifdef TEXTURED
    color *= texture(uMainTexture, vUv);
#endif
#ifdef LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float sun = max(dot(n, uSunDirection.xyz), 0.0);
#ifdef RECEIVE_SHADOWS
    sun *= mix(1.0, ShadowLight(), uSunDirection.w);
#endif
    vec3 ambient = mix(uAmbientGround.rgb, uAmbientSky.rgb, n.y * 0.5 + 0.5);
    color.rgb *= ambient + uSunColor.rgb * sun;
#endif
    color.rgb += uEmission.rgb;
    color.rgb = mix(color.rgb, uFogColor.rgb, FogAmount(vWorldPosition));
    fragColor = color;
}
)";

// [SECTION] Shadow

constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * (InstanceModel() * vec4(aPosition, 1.0)); }
)";

// The shadow pass needs only depth, which the pipeline writes by itself. The empty shader is still
// required, because an ES 3.0 program does not link without a fragment stage.
constexpr const char* kShadowFragment = R"(
void main() {}
)";

// [SECTION] Outline

constexpr const char* kOutlineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 9) in vec3 aOutlineNormal;
uniform float uOutlineWidth;  // pixels
out vec4 vColor;
void main() {
    mat4 model = InstanceModel();
    vec4 clip = uViewProjection * (model * vec4(aPosition, 1.0));
    vec4 clipNormal = uViewProjection * vec4(mat3(model) * aOutlineNormal, 0.0);
    // The normal's direction on screen (perspective included), pushed out a fixed
    // number of pixels whatever the distance.
    vec2 ndcDirection = (clipNormal.xy - clip.xy * clipNormal.w / clip.w) * uScreen.xy;
    float length2 = dot(ndcDirection, ndcDirection);
    if (length2 > 1e-12 && clip.w > 0.0) {
        clip.xy += ndcDirection * inversesqrt(length2) * uOutlineWidth * 2.0 * uScreen.zw * clip.w;
    }
    gl_Position = clip;
    vColor = aTint;
}
)";

// The outline colour arrives through the per-instance tint and is written as it is, so neither
// light nor fog changes it.
constexpr const char* kOutlineFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// [SECTION] Sky

constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = corner;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Vertex ids 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), one triangle that covers the
// screen without a vertex buffer. Each pixel is unprojected at the far plane to find its view
// direction. The ground colour has taken over fully once the direction's y falls to -0.2. The
// sun's disc is full within about 1.4 degrees of its direction and gone by about 2.1.
constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - uCameraPosition.xyz);
    float up = direction.y;
    vec3 color = up >= 0.0
        ? mix(uSkyHorizon.rgb, uSkyTop.rgb, pow(up, 0.6))
        : mix(uSkyHorizon.rgb, uSkyGround.rgb, clamp(-up * 5.0, 0.0, 1.0));
    float toSun = max(dot(direction, uSunDirection.xyz), 0.0);
    color += uSunColor.rgb * (pow(toSun, 10.0) * uSkyGround.w +
                              smoothstep(0.9993, 0.9997, toSun) * 0.8);
    // A little noise breaks the gradient's banding on 8-bit screens.
    float noise = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
    fragColor = vec4(color + (noise - 0.5) / 255.0, 1.0);
}
)";

// [SECTION] Particles

constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aVertexColor;
out vec2 vUv;
out vec4 vColor;
out float vFog;
void main() {
    vUv = aUv;
    vColor = aVertexColor;
    vFog = FogAmount(aPosition);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The additive branch multiplies by alpha here and writes alpha 0, so its blend function must not
// scale the source by alpha again, or nothing would show. Its fog fades the colour to black, which
// adds nothing, while the other branch mixes toward the fog colour. A puff is solid out to 0.6 of
// its radius; at 0.8 the edge is (1 - 0.8) / 0.4 = 0.5, which the smoothing polynomial keeps at
// 0.5.
constexpr const char* kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vFog;
uniform sampler2D uMainTexture;
uniform vec2 uParticleMode;  // x: soft round quad (no texture), y: additive
out vec4 fragColor;
void main() {
    vec4 color = vColor;
    if (uParticleMode.x > 0.5) {
        // A round puff: solid in the middle, soft at the rim, a little lighter on top.
        float edge = clamp((1.0 - length(vUv * 2.0 - 1.0)) / 0.4, 0.0, 1.0);
        color.a *= edge * edge * (3.0 - 2.0 * edge);
        color.rgb *= 0.82 + 0.3 * vUv.y;
    } else {
        color *= texture(uMainTexture, vUv);
    }
    if (uParticleMode.y > 0.5) {
        color.rgb *= color.a * (1.0 - vFog);
        fragColor = vec4(color.rgb, 0.0);
    } else {
        fragColor = vec4(mix(color.rgb, uFogColor.rgb, vFog), color.a);
    }
}
)";

}  // namespace

// [SECTION] Library

ShaderLibrary::~ShaderLibrary() {
    // The context that owns the programs must be current here, unless Abandon has already cleared
    // the ids.
    DeleteAll();
}

// Compiles and links one program, then sets the state that stays fixed for its lifetime. Returns 0
// on failure. On success the new program is left bound, so a caller in the middle of drawing must
// bind its own program again.
GLuint ShaderLibrary::BuildAndBind(const char* name, const char* vertex, const char* fragment,
                                   const std::string& defines, std::string* error) {
    // Order matters: the frame block brings the precision statement and FogAmount, and the
    // instance inputs define InstanceModel, both of which must stand before the bodies that call
    // them. The fragment source leaves the instance inputs out, since GLSL ES 3.00 allows no
    // location qualifier on fragment inputs.
    const std::string vertexSource = std::string(kFrameBlock) + kInstanceInputs + vertex;
    const std::string fragmentSource = std::string(kFrameBlock) + fragment;
    const GLuint program = gl::BuildProgram(name, vertexSource, fragmentSource, defines, error);
    if (!program) return 0;
    // GLSL ES 3.00 cannot state a block's binding in the shader, so it is set here, once per
    // linked program.
    const GLuint block = glGetUniformBlockIndex(program, "Frame");
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(program, block, kFrameBlockBinding);
    // glUniform1i writes to the bound program, so this must come before the sampler units are set.
    glUseProgram(program);
    // A location of -1 means the program does not use the sampler, as in an untextured surface.
    // The values stay with the program, so drawing code only has to bind textures to the agreed
    // units.
    if (GLint texture = glGetUniformLocation(program, "uMainTexture"); texture >= 0) {
        glUniform1i(texture, kMainTextureUnit);
    }
    // This needs a unit of its own: samplers start at unit 0, and GL refuses a draw in which two
    // sampler types share one unit.
    if (GLint shadow = glGetUniformLocation(program, "uShadowMap"); shadow >= 0) {
        glUniform1i(shadow, kShadowMapUnit);
    }
    return program;
}

// Overwrites the stored ids without deleting them, so call it only on a new library or after
// Abandon.
bool ShaderLibrary::Build(std::string* error) {
    _shadow = BuildAndBind("shadow", kShadowVertex, kShadowFragment, "", error);
    _outline = BuildAndBind("outline", kOutlineVertex, kOutlineFragment, "", error);
    _sky = BuildAndBind("sky", kSkyVertex, kSkyFragment, "", error);
    _particles = BuildAndBind("particles", kParticleVertex, kParticleFragment, "", error);
    // Programs that did link keep their ids after a failure, and DeleteAll frees them later.
    if (!_shadow || !_outline || !_sky || !_particles) return false;
    _outlineWidth = glGetUniformLocation(_outline, "uOutlineWidth");
    // This is the location of the whole vec2, so the soft and the additive switch are set in one
    // call.
    _particleSoft = glGetUniformLocation(_particles, "uParticleMode");
    // The most common surface, so that a driver that refuses it shows up at start.
    return BuildSurface(kLit | kReceiveShadows, error);
}

// Returns the cached variant and compiles it on first request, which also changes the bound
// program. A refused variant comes back with program 0, so check that before drawing. The
// reference points into a fixed array and stays valid, but Abandon resets what it shows.
const SurfaceProgram& ShaderLibrary::Surface(uint32_t flags) {
    // There are 16 slots, so the modulo keeps the low four bits: kLit | kReceiveShadows is 1 + 8,
    // slot 9.
    SurfaceProgram& surface = _surfaces[flags % kSurfaceVariants];
    if (surface.program || surface.failed) return surface;
    std::string error;
    if (!BuildSurface(flags, &error)) {
        // Without this mark a refused variant would be compiled and logged again at each request.
        surface.failed = true;
        Log::Error("renderer: " + error);
    }
    return surface;
}

// Fills the slot that Surface reads. Failure leaves program at 0 but does not set the failed mark;
// that is left to Surface, while Build passes the failure on to its caller.
bool ShaderLibrary::BuildSurface(uint32_t flags, std::string* error) {
    SurfaceProgram& surface = _surfaces[flags % kSurfaceVariants];
    std::string defines;
    if (flags & kLit) defines += "#define LIT\n";
    if (flags & kTextured) defines += "#define TEXTURED\n";
    if (flags & kVertexColored) defines += "#define VERTEX_COLOR\n";
    if (flags & kReceiveShadows) defines += "#define RECEIVE_SHADOWS\n";
    surface.program = BuildAndBind("surface", kSurfaceVertex, kSurfaceFragment, defines, error);
    if (!surface.program) return false;
    // Only textured variants read vUv, so a driver may drop this uniform from the others. GL
    // ignores writes to location -1, so callers need no check.
    surface.textureTransform = glGetUniformLocation(surface.program, "uTextureTransform");
    surface.emission = glGetUniformLocation(surface.program, "uEmission");
    return true;
}

// Makes no GL calls. Resetting the slots also clears their failed marks, so a new context gets
// another try at each variant.
void ShaderLibrary::Abandon() {
    _surfaces = {};
    _shadow = _outline = _sky = _particles = 0;
}

// The checks for 0 mean that nothing in GL is called after Abandon, which matters once the context
// is gone. Ending with Abandon makes a second call harmless.
void ShaderLibrary::DeleteAll() {
    for (const SurfaceProgram& surface : _surfaces) {
        if (surface.program) glDeleteProgram(surface.program);
    }
    for (GLuint program : {_shadow, _outline, _sky, _particles}) {
        if (program) glDeleteProgram(program);
    }
    Abandon();
}

}  // namespace engine::render
