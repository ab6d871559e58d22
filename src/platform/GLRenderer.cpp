/*
 * Draws one frame of the current scene with OpenGL: lit meshes, sky, car shadows, particles and
 * glass for each camera, then the user interface over the whole window. Draw rebuilds the render
 * list, refreshes the GPU copies, runs DrawView per view and DrawUI once, and resolves the
 * offscreen target when multisampling is on. Meshes and textures are cached by pointer, uploaded
 * again when their version changes, and dropped after the scene unloads. Shadow blobs, particles
 * and widgets share one vertex batch, filled by PushQuad and drawn by FlushFlat. Init must have
 * succeeded, with a GL context current, before Draw does anything.
 */
#include "platform/GLRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/EngineSystem.h"
#include "platform/Font.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/ParticleSystem.h"
#include "platform/QualitySettings.h"
#include "platform/RenderList.h"
#include "platform/Texture.h"
#include "platform/UIImage.h"
#include "platform/UIPicture.h"
#include "platform/UIText.h"

namespace {

// ---------------------------------------------------------------- shaders

const char* kLitVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
uniform mat4 uViewProj;
uniform mat4 uModel;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = mat3(uModel) * aNormal;
  vUV = aUV;
  gl_Position = uViewProj * w;
}
)";

// Has no #version line because Init puts one in front, followed by "#define SENCILLO" for the
// cheap variant without highlight and rim light; GLSL wants #version before everything else. The
// wrapped light gives 0.25 to a face edge-on to the sun and reaches 0 at ndl = -1/3. Fog is
// squared, so halfway between start and end a pixel takes 0.25 of the fog colour.
const char* kLitFS = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uSunDir;      // direction the light travels
uniform vec3 uSunColor;
uniform float uAmbient;
uniform vec3 uSkyColor;    // light from above
uniform vec3 uGroundColor; // light bounced from below
uniform vec3 uCamPos;
uniform vec3 uFogColor;
uniform vec2 uFog;         // start, end (metres)
uniform float uSpecular;
uniform float uShadow;     // > 0: draw a flat shadow of this opacity
out vec4 oColor;
void main() {
  if (uShadow > 0.0) { oColor = vec4(0.0, 0.0, 0.0, uShadow); return; }
  vec4 base = texture(uTex, vUV) * uColor;
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 l = -uSunDir;
  // Wrapped light: faces turned a little away from the sun still get some,
  // so the cars keep their form on the shaded side.
  float ndl = dot(n, l);
  float diff = clamp(ndl * 0.75 + 0.25, 0.0, 1.0);
  vec3 hemi = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5) * uAmbient;
#ifndef SENCILLO
  vec3 v = normalize(uCamPos - vWorld);
  vec3 h = normalize(l + v);
  float shine = uSpecular * pow(max(dot(n, h), 0.0), 48.0) * step(0.0, ndl);
  float rim = uSpecular * 0.35 * pow(1.0 - max(dot(n, v), 0.0), 3.0);
#endif
#ifdef SENCILLO
  vec3 lit = base.rgb * (hemi + uSunColor * diff);
#else
  vec3 lit = base.rgb * (hemi + uSunColor * diff) + uSunColor * shine + uSkyColor * rim * uAmbient;
#endif
  lit += uEmission;
  vec3 dv = uCamPos - vWorld;
  float f = clamp((sqrt(dot(dv, dv)) - uFog.x) / max(uFog.y - uFog.x, 1.0), 0.0, 1.0);
  oColor = vec4(mix(lit, uFogColor, f * f), base.a);
}
)";

// Vertex-coloured, textured, unlit: the canvas, the blobs, the particles.
const char* kFlatVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The texture is multiplied by the vertex colour, so the 1x1 white texture yields plain colour,
// and textures that are white with a shape in alpha (font, blob, puff) take whatever tint the
// vertices carry.
const char* kFlatFS = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = texture(uTex, vUV) * vColor; }
)";

// The sky: a full-screen triangle; each pixel looks up its view direction.
const char* kSkyVS = R"(#version 330 core
const vec2 kPos[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
uniform mat4 uInvViewProj;
out vec3 vDir;
void main() {
  vec2 p = kPos[gl_VertexID];
  vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
  vDir = b.xyz / b.w - a.xyz / a.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Clouds are looked up where the view ray meets a flat layer; the 0.08 added to `up` keeps the
// division bounded near the horizon. Cover shifts the noise thresholds: at 0.25 clouds fade in
// between 0.495 and 0.8625, at 0.85 between 0.195 and 0.6525, so far more of the same noise shows.
// The last smoothstep fades them out towards the horizon.
const char* kSkyFS = R"(#version 330 core
in vec3 vDir;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uCloudCover;   // 0 clear .. 1 overcast
uniform sampler2D uClouds;
uniform float uTime;
out vec4 oColor;
void main() {
  vec3 d = normalize(vDir);
  float up = d.y;
  vec3 c = mix(uHorizon, uZenith, pow(clamp(up, 0.0, 1.0), 0.55));
  if (up < 0.0) c = mix(uHorizon, uGround, clamp(-up * 6.0, 0.0, 1.0));
  float s = max(dot(d, -uSunDir), 0.0);
  c += uSunColor * (pow(s, 900.0) * 3.0 + pow(s, 12.0) * 0.25) * (1.0 - uCloudCover * 0.8);
  if (up > 0.01) {
    vec2 uv = d.xz / (up + 0.08) * 0.18 + vec2(uTime * 0.002, 0.0);
    float k = texture(uClouds, uv).r;
    float cover = smoothstep(0.62 - uCloudCover * 0.5, 0.95 - uCloudCover * 0.35, k);
    vec3 cloud = mix(vec3(0.97), vec3(0.62, 0.64, 0.68), uCloudCover) * (0.85 + 0.15 * k);
    c = mix(c, cloud, cover * smoothstep(0.0, 0.25, up));
  }
  oColor = vec4(c, 1.0);
}
)";

// Returns 0 after logging the driver's message, cut to the buffer size, when the source does not
// compile. Link and Init pass that 0 on as failure.
GLuint Compile(GLenum type, const char* src) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error(std::string("Sombreador sin compilar: ") + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Returns 0 when a stage does not compile or the program does not link; the caller owns the
// program otherwise.
GLuint Link(const char* vs, const char* fs) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
  if (!v || !f) return 0;
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Shaders still attached to a program are just marked for deletion here, and go away with the
  // program.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    Log::Error(std::string("Sombreador sin enlazar: ") + log);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// A lit program with its uniform locations. Both variants are filled by the same Find, so the
// drawing code sets the same uniforms whichever is in use. Where a variant does not use a uniform
// (uSpecular in the simple one) the location is -1, and GL ignores values set there.
struct LitProgram {
  GLuint id = 0;
  GLint viewProj, model, tex, color, emission, sunDir, sunColor, ambient, skyColor, groundColor, camPos, fogColor,
      fog, specular, shadow;
  // Needs `id` to be a linked program; the locations hold no usable value before this runs.
  void Find() {
    viewProj = glGetUniformLocation(id, "uViewProj");
    model = glGetUniformLocation(id, "uModel");
    tex = glGetUniformLocation(id, "uTex");
    color = glGetUniformLocation(id, "uColor");
    emission = glGetUniformLocation(id, "uEmission");
    sunDir = glGetUniformLocation(id, "uSunDir");
    sunColor = glGetUniformLocation(id, "uSunColor");
    ambient = glGetUniformLocation(id, "uAmbient");
    skyColor = glGetUniformLocation(id, "uSkyColor");
    groundColor = glGetUniformLocation(id, "uGroundColor");
    camPos = glGetUniformLocation(id, "uCamPos");
    fogColor = glGetUniformLocation(id, "uFogColor");
    fog = glGetUniformLocation(id, "uFog");
    specular = glGetUniformLocation(id, "uSpecular");
    shadow = glGetUniformLocation(id, "uShadow");
  }
};

// The sky program with its uniform locations; as with LitProgram, Find has to follow a successful
// link.
struct SkyProgram {
  GLuint id = 0;
  GLint invViewProj, zenith, horizon, ground, sunDir, sunColor, cloudCover, clouds, time;
  void Find() {
    invViewProj = glGetUniformLocation(id, "uInvViewProj");
    zenith = glGetUniformLocation(id, "uZenith");
    horizon = glGetUniformLocation(id, "uHorizon");
    ground = glGetUniformLocation(id, "uGround");
    sunDir = glGetUniformLocation(id, "uSunDir");
    sunColor = glGetUniformLocation(id, "uSunColor");
    cloudCover = glGetUniformLocation(id, "uCloudCover");
    clouds = glGetUniformLocation(id, "uClouds");
    time = glGetUniformLocation(id, "uTime");
  }
};

// GPU copy of one mesh. `version` is the mesh version last uploaded; since it starts at 0, which a
// mesh may also have, a zero `vao` is what marks an entry as not uploaded yet.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei indices = 0;
  uint32_t version = 0;
};

// GPU copy of one texture; a zero `id` marks an entry with nothing uploaded, as `vao` does for
// meshes.
struct GpuTexture {
  GLuint id = 0;
  uint32_t version = 0;
};

// One vertex of the flat shader.
struct FlatVertex {
  // Nine packed floats, 36 bytes: position at byte 0, atlas coordinates at 12, colour at 20. Init
  // hard-codes these offsets for the vertex attributes, so a change here must be made there too.
  float x, y, z;
  float u, v;
  float r, g, b, a;
};

// Alpha is dropped.
glm::vec3 V3(const Color& c) { return {c.r, c.g, c.b}; }

// Drops the GPU copies when the scene they belong to goes away.
class CacheWatcher : public EngineSystem {
 public:
  // Set by the engine's callbacks and acted on at the start of the next Draw, which deletes the
  // GPU copies and clears the flag. The caches are keyed by address, so an entry kept past its
  // scene could be mistaken for a new object allocated at the same place.
  bool stale = false;
  void SceneUnloading() override { stale = true; }
  void Reset() override { stale = true; }
};

// Value noise that tiles over the texture, for clouds.
float TileNoise(int x, int y, int period, uint32_t seed) {
  // Hashes a lattice point to 0..1. The double modulo brings negative indices into range too: with
  // period 4, -1 becomes 3 and 4 becomes 0, so the last cell blends into the first and the noise
  // has no seam. The unsigned products are meant to wrap.
  auto h = [&](int ix, int iy) {
    ix = ((ix % period) + period) % period;
    iy = ((iy % period) + period) % period;
    uint32_t n = static_cast<uint32_t>(ix) * 374761393u + static_cast<uint32_t>(iy) * 668265263u + seed * 2246822519u;
    n = (n ^ (n >> 13)) * 1274126177u;
    return static_cast<float>((n ^ (n >> 16)) & 0xFFFF) / 65535.0f;
  };
  (void)h;
  return h(x, y);
}

// Accepts both letter cases ('f' and 'F' give 15); -1 tells ForEachRun that the tag is malformed.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Calls f(run, colour) for each stretch of a line between markup tags (when
// rich is on; otherwise once for the whole line). Understands
// <color=#rrggbb[aa]> and </color>; other tags (<b>, <i>, <size=..>) are
// dropped. Returns the colour in force at the end of the line.
template <class F>
Color ForEachRun(std::string_view line, bool rich, Color base, F&& f) {
  // "a<color=#ff0000>b</color>c" with rich on calls f for "a" in base, "b" in red and "c" in base,
  // then returns base. With rich off the tags are passed on as ordinary text.
  if (!rich) {
    f(line, base);
    return base;
  }
  // Colours to go back to at each </color>; `depth` counts those in use.
  Color stack[8];
  int depth = 0;
  Color current = base;
  size_t i = 0, runStart = 0;
  while (i < line.size()) {
    if (line[i] != '<') {
      ++i;
      continue;
    }
    const size_t close = line.find('>', i);
    // A '<' with no '>' after it is no tag: the rest of the line, the '<' included, is drawn as
    // text by the last call below.
    if (close == std::string_view::npos) break;
    // The text before the tag is handed out first, while `current` still holds the colour it was
    // written under.
    if (i > runStart) f(line.substr(runStart, i - runStart), current);
    const std::string_view tag = line.substr(i + 1, close - i - 1);
    // "color=#" is 7 characters, so 13 means six hex digits and 15 means eight, the last two being
    // alpha.
    if (tag.rfind("color=#", 0) == 0 && (tag.size() == 13 || tag.size() == 15)) {
      float ch[4] = {0, 0, 0, 1};
      bool ok = true;
      // 3 channels for a 13-character tag, 4 for a 15-character one; with three, alpha keeps its
      // initial 1.
      const size_t n = (tag.size() - 7) / 2;
      for (size_t k = 0; k < n; ++k) {
        const int hi = HexDigit(tag[7 + 2 * k]), lo = HexDigit(tag[8 + 2 * k]);
        if (hi < 0 || lo < 0) ok = false;
        ch[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      // A tag with a bad digit changes nothing, but is still left out of the drawn text.
      if (ok && depth < 8) {
        stack[depth++] = current;
        // Alpha is scaled by the base alpha, so a label that is faded as a whole fades its tinted
        // words with it: 80 hex over a base of 0.5 gives about 0.25.
        current = Color(ch[0], ch[1], ch[2], ch[3] * base.a);
      }
    } else if (tag == "/color" && depth > 0) {
      current = stack[--depth];
    }
    // Both move past the '>', so whatever stood between the brackets belongs to no run. This holds
    // for any bracketed text: "1 < 2 > 0" loses "< 2 >".
    i = runStart = close + 1;
  }
  if (runStart < line.size()) f(line.substr(runStart), current);
  return current;
}

}  // namespace

// All renderer state: GL objects made once in Init, the per-scene caches, and vectors reused
// between frames to save allocations. The calls must come from the thread that holds the GL
// context.
struct GLRenderer::Impl {
  RenderList list;
  Stats stats;
  Font font;
  // `lit` is a copy of one of the other two, chosen by Draw from the quality level. Its id stays 0
  // until Init has linked all programs, which Draw and the destructor use as the test for a usable
  // renderer.
  LitProgram lit, litFull, litSimple;  // lit: the one this frame uses
  GLuint flat = 0;
  GLint flatViewProj = -1, flatTex = -1;
  SkyProgram sky;
  GLuint skyVao = 0;
  GLuint flatVao = 0, flatVbo = 0, flatEbo = 0;
  std::vector<FlatVertex> flatVerts;  // reused every frame
  // Made in Init and independent of the scene, so DropCaches leaves them alone. `fontTex` stays 0
  // when no font could be loaded.
  GLuint white = 0, fontTex = 0, blobTex = 0, cloudTex = 0, particleTex = 0;
  // Keyed by address without owning the mesh, so entries must not outlive the scene; see
  // CacheWatcher.
  std::unordered_map<const Mesh*, GpuMesh> meshes;
  std::unordered_map<const Texture*, GpuTexture> textures;
  std::vector<int> order;  // reused: indices of mesh items in drawing order
  // Indexed by mesh item, not by position in `order`: keys[i] is the camera distance of items[i].
  std::vector<float> keys;  // reused: sort keys
  std::vector<Font::Quad> quads;  // reused: glyphs of one label
  std::vector<std::string_view> textLines;  // reused: the lines of one label
  // Owned by the engine after Init; this is a plain pointer to it.
  CacheWatcher* watcher = nullptr;
  // Offscreen target (multisampled when the level asks for it).
  GLuint fbo = 0, colorRb = 0, depthRb = 0;
  int fbW = 0, fbH = 0, fbSamples = -1;
  int maxSamples = 0;
  GLuint fastSampler = 0;  // bilinear within one mip level: the lowest quality level samples with it
  // Stays 0 without the extension or on a software rasteriser; MakeTexture applies it only above
  // 1.
  float anisotropy = 0.0f;
  // Size of the last frame drawn, in pixels; 0 before the first, which makes ReadPixels return
  // false.
  int width = 0, height = 0;
  bool errorSaid = false;  // a GL error was logged already

  bool Init();
  void DropCaches();
  // The reference points into `meshes`; it survives later insertions but not DropCaches.
  GpuMesh& Upload(const Mesh& m);
  GLuint TextureId(const Texture* t);
  void EnsureTarget(int w, int h, int samples);
  // The rectangle is in window pixels from the bottom left. `main` is true for a view that covers
  // the whole window; others get no projected car shadows.
  void DrawView(const RenderList::View& view, int vx, int vy, int vw, int vh, bool main);
  void DrawUI();
  void FlushFlat(GLuint texture, const glm::mat4& vp);
  // Corners run bottom left, bottom right, top right, top left. Giving the same point twice makes
  // a triangle.
  void PushQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, float u0, float v0,
                float u1, float v1, const Color& col);
  void PushQuad2D(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const Color& col) {
    PushQuad({x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}, u0, v0, u1, v1, col);
  }
};

GLRenderer::GLRenderer() : impl_(std::make_unique<Impl>()) {}
// Deletes GL objects, so the context must still be current; skipped when Init did not complete its
// programs, since nothing can have been cached then.
GLRenderer::~GLRenderer() {
  if (impl_->lit.id) impl_->DropCaches();
}
const GLRenderer::Stats& GLRenderer::stats() const { return impl_->stats; }
const RenderList& GLRenderer::list() const { return impl_->list; }
bool GLRenderer::Init() { return impl_->Init(); }
// Blocks until the GPU has carried out all commands issued so far.
void GLRenderer::Finish() { glFinish(); }
const char* GLRenderer::DeviceName() const { return reinterpret_cast<const char*>(glGetString(GL_RENDERER)); }

namespace {
// Uploads tightly packed RGBA rows and returns a texture the caller owns. The first row lands at v
// = 0, so images stored top row first have v running down. The new texture is left bound on the
// active unit in place of the previous one. Anisotropy matters only together with mipmaps.
GLuint MakeTexture(int w, int h, const uint8_t* rgba, bool mipmaps, bool repeat, float anisotropy) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (mipmaps) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    if (anisotropy > 1.0f) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  return id;
}
}  // namespace

bool GLRenderer::Impl::Init() {
  litFull.id = Link(kLitVS, (std::string("#version 330 core\n") + kLitFS).c_str());
  // Same source with SENCILLO defined: no specular or rim light, for the lowest quality level.
  litSimple.id = Link(kLitVS, (std::string("#version 330 core\n#define SENCILLO\n") + kLitFS).c_str());
  flat = Link(kFlatVS, kFlatFS);
  sky.id = Link(kSkyVS, kSkyFS);
  // Leaves `lit.id` at 0, so Draw returns at once.
  if (!litFull.id || !litSimple.id || !flat || !sky.id) return false;
  litFull.Find();
  litSimple.Find();
  lit = litFull;
  sky.Find();
  flatViewProj = glGetUniformLocation(flat, "uViewProj");
  flatTex = glGetUniformLocation(flat, "uTex");
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic"))
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
  // Anisotropic filtering keeps the ground sharp at low angles on a real GPU;
  // a software rasteriser pays for it many times over, so it goes without.
  const std::string device = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (device.find("llvmpipe") != std::string::npos || device.find("softpipe") != std::string::npos) anisotropy = 0;
  // Caps the cost on hardware that offers more than 8 samples.
  anisotropy = std::min(anisotropy, 8.0f);

  // While bound to a texture unit, a sampler object overrides the filter and wrap settings of
  // whatever texture is there. It repeats because scene textures from TextureId repeat.
  glGenSamplers(1, &fastSampler);
  glSamplerParameteri(fastSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glSamplerParameteri(fastSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(fastSampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(fastSampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
  // Has no attributes: the sky's vertex shader makes its corners from gl_VertexID, yet the core
  // profile still requires a vertex array to be bound for drawing.
  glGenVertexArrays(1, &skyVao);
  glGenVertexArrays(1, &flatVao);
  glGenBuffers(1, &flatVbo);
  glGenBuffers(1, &flatEbo);
  glBindVertexArray(flatVao);
  // Each glVertexAttribPointer call below records the buffer bound here, so this has to come
  // first.
  glBindBuffer(GL_ARRAY_BUFFER, flatVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(20));
  // Quads share one index pattern: 0 1 2, 0 2 3.
  constexpr int kMaxQuads = 16384;
  // 16384 quads take 98304 indices over 65536 vertices. Quad 2, for example, gets 8 9 10, 8 10 11.
  std::vector<uint32_t> idx(static_cast<size_t>(kMaxQuads) * 6);
  constexpr uint32_t kPattern[6] = {0, 1, 2, 0, 2, 3};
  for (uint32_t q = 0; q < kMaxQuads; ++q)
    for (uint32_t k = 0; k < 6; ++k) idx[q * 6 + k] = q * 4 + kPattern[k];
  // The index buffer binding is stored in the bound vertex array, so this must happen while
  // flatVao is bound; FlushFlat then needs no index binding of its own.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, flatEbo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
  // Reserves room for the full batch without data; FlushFlat overwrites the start of it each time.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxQuads * 4 * sizeof(FlatVertex)), nullptr, GL_STREAM_DRAW);
  glBindVertexArray(0);
  // Same limit as the GPU buffer just allocated. PushQuad uses this capacity as its bound, so the
  // two sizes must change together.
  flatVerts.reserve(static_cast<size_t>(kMaxQuads) * 4);

  const uint8_t whitePx[4] = {255, 255, 255, 255};
  // Stands in wherever there is no usable texture, leaving the plain colour.
  white = MakeTexture(1, 1, whitePx, false, true, 0);

  // Blob: a soft dark ellipse, darkest under the car.
  {
    const int n = 64;
    std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4, 255);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Pixel centres mapped to -1..1, so the shape is symmetric about the middle of the
        // texture.
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        float r = std::sqrt(dx * dx + dy * dy);
        // Solid up to r = 0.45, then a smoothstep down to nothing at r = 1. At r = 0.725, `a` is
        // 0.5 and stays 0.5 after smoothing, which stores 127. Reaching 0 before the edge midpoint
        // keeps the quad's outline from showing.
        float a = std::clamp((1.0f - r) / 0.55f, 0.0f, 1.0f);
        px[(static_cast<size_t>(y) * n + x) * 4 + 3] = static_cast<uint8_t>(a * a * (3 - 2 * a) * 255);
      }
    blobTex = MakeTexture(n, n, px.data(), true, false, 0);
  }
  // Particle: a soft round puff.
  {
    const int n = 32;
    std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4, 255);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        // Squaring below makes the puff thin out faster than the blob: halfway to the edge alpha
        // is 0.25, stored as 63.
        float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
        px[(static_cast<size_t>(y) * n + x) * 4 + 3] = static_cast<uint8_t>(a * a * 255);
      }
    particleTex = MakeTexture(n, n, px.data(), true, false, 0);
  }
  // Clouds: a few octaves of tiling value noise.
  {
    const int n = 256;
    std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4, 255);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        float v = 0, amp = 0.5f, tot = 0;
        for (int o = 0; o < 5; ++o) {
          // Octaves use 4, 8, 16, 32 and 64 cells, so cells of 64 down to 4 pixels. 256 divides
          // evenly by each, which the tiling relies on.
          const int cells = 4 << o, step = n / cells;
          const float fx = static_cast<float>(x % step) / step, fy = static_cast<float>(y % step) / step;
          const int cx = x / step, cy = y / step;
          // Smoothstep weights, so the slope is zero at cell borders and the lattice does not show
          // as creases.
          auto sm = [](float t) { return t * t * (3 - 2 * t); };
          // The octave number is the seed, giving each octave its own pattern. cx + 1 may equal
          // `cells`; TileNoise wraps it to column 0.
          const float a = TileNoise(cx, cy, cells, o), b = TileNoise(cx + 1, cy, cells, o);
          const float c = TileNoise(cx, cy + 1, cells, o), d = TileNoise(cx + 1, cy + 1, cells, o);
          const float top = a + (b - a) * sm(fx), bot = c + (d - c) * sm(fx);
          v += amp * (top + (bot - top) * sm(fy));
          tot += amp;
          amp *= 0.5f;
        }
        // Dividing by the summed weights (0.96875 for five octaves) brings the value back to the
        // full 0..1 range.
        const auto g = static_cast<uint8_t>(std::clamp(v / tot, 0.0f, 1.0f) * 255);
        uint8_t* p = &px[(static_cast<size_t>(y) * n + x) * 4];
        p[0] = p[1] = p[2] = g;
      }
    cloudTex = MakeTexture(n, n, px.data(), true, true, 0);
  }
  // A missing font is not fatal: Init still succeeds and DrawUI skips text widgets.
  if (font.Load(Font::DefaultFile(), 64.0f)) {
    std::vector<uint8_t> px(static_cast<size_t>(font.atlasWidth) * font.atlasHeight * 4, 255);
    // Coverage goes into alpha over white, so the vertex colour alone decides the colour of the
    // letters.
    for (size_t i = 0; i < font.atlas.size(); ++i) px[i * 4 + 3] = font.atlas[i];
    fontTex = MakeTexture(font.atlasWidth, font.atlasHeight, px.data(), true, false, 0);
  }
  auto owned = std::make_unique<CacheWatcher>();
  // The pointer has to be taken before the move below hands ownership to the engine.
  watcher = owned.get();
  Engine::Get().AddSystem(std::move(owned));
  meshes.reserve(4096);
  textures.reserve(512);
  order.reserve(8192);
  keys.reserve(8192);
  quads.reserve(512);
  textLines.reserve(32);
  return true;
}

// Frees every cached mesh and texture copy. They are uploaded again on demand from the scene's own
// data.
void GLRenderer::Impl::DropCaches() {
  for (auto& [m, g] : meshes) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ebo);
  }
  meshes.clear();
  for (auto& [t, g] : textures) glDeleteTextures(1, &g.id);
  textures.clear();
  // The list refers to objects of the scene as well, so it is emptied along with the caches; Draw
  // rebuilds it straight after.
  list.Clear();
}

// Returns the GPU copy of a mesh, creating it on first use and refilling the same buffers when the
// mesh's version has changed. Code that edits a mesh must therefore raise its version, or the old
// shape keeps being drawn. When it does upload, it leaves no vertex array bound.
GpuMesh& GLRenderer::Impl::Upload(const Mesh& m) {
  GpuMesh& g = meshes[&m];
  if (g.version == m.version && g.vao) return g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
  }
  std::vector<float> data;
  const size_t n = m.vertices.size();
  // Eight floats per vertex: position, normal, texture coordinates. This is the 32-byte stride
  // given below, in the attribute order of kLitVS.
  data.resize(n * 8);
  for (size_t i = 0; i < n; ++i) {
    float* d = &data[i * 8];
    d[0] = m.vertices[i].x;
    d[1] = m.vertices[i].y;
    d[2] = m.vertices[i].z;
    // Normals and texture coordinates may be fewer than the vertices; the rest point up and use a
    // default coordinate.
    const Vector3 nn = i < m.normals.size() ? m.normals[i] : Vector3::up();
    d[3] = nn.x;
    d[4] = nn.y;
    d[5] = nn.z;
    const Vector2 uv = i < m.uv.size() ? m.uv[i] : Vector2();
    d[6] = uv.x;
    d[7] = 1.0f - uv.y;  // textures are stored top row first
  }
  // Indices naming vertices that do not exist are dropped.
  std::vector<uint32_t> idx;
  idx.reserve(m.triangles.size());
  // Indices left over at the end that do not make a full triangle are ignored: 7 indices give 2
  // triangles.
  for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
    if (m.triangles[t] >= n || m.triangles[t + 1] >= n || m.triangles[t + 2] >= n) continue;
    idx.insert(idx.end(), {m.triangles[t], m.triangles[t + 1], m.triangles[t + 2]});
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * 4), data.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(24));
  // Unbound so that later index buffer bindings cannot alter this mesh's vertex array.
  glBindVertexArray(0);
  // Counts the indices kept, which may be 0; the opaque pass skips such a mesh.
  g.indices = static_cast<GLsizei>(idx.size());
  g.version = m.version;
  return g;
}

// Falls back to white for a null texture, a size of zero or less, or a pixel array shorter than
// width x height x 4, since uploading the last would read past its end. The fallback is not
// cached, so a texture filled in later is picked up on the next call.
GLuint GLRenderer::Impl::TextureId(const Texture* t) {
  if (!t || t->width <= 0 || t->height <= 0 ||
      t->pixels.size() < static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4)
    return white;
  GpuTexture& g = textures[t];
  if (g.id && g.version == t->version) return g.id;
  // A changed texture gets a new GL object rather than an update in place, as its size may have
  // changed too. Ids must not be kept across calls for the same texture.
  if (g.id) glDeleteTextures(1, &g.id);
  g.id = MakeTexture(t->width, t->height, t->pixels.data(), true, true, anisotropy);
  g.version = t->version;
  return g.id;
}

// Makes the offscreen target match the size and sample count, doing nothing when it already does.
// The framebuffer is bound only when something changed, so Draw binds it itself afterwards.
void GLRenderer::Impl::EnsureTarget(int w, int h, int samples) {
  samples = std::min(samples, maxSamples);
  // One sample is the same as none; folding them together avoids a needless rebuild when a level
  // moves between 1 and 0.
  if (samples == 1) samples = 0;
  if (fbo && fbW == w && fbH == h && fbSamples == samples) return;
  if (!fbo) {
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &colorRb);
    glGenRenderbuffers(1, &depthRb);
  }
  // New storage replaces the old under the same renderbuffer ids, so a resize creates no new
  // objects.
  glBindRenderbuffer(GL_RENDERBUFFER, colorRb);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, depthRb);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("El búfer de dibujo fuera de pantalla está incompleto");
  fbW = w;
  fbH = h;
  fbSamples = samples;
}

// Adds one quad to the batch. The lower edge a-b gets v1 and the upper edge c-d gets v0, because v
// runs down in the textures while y runs up here.
void GLRenderer::Impl::PushQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                                float u0, float v0, float u1, float v1, const Color& col) {
  // A full batch drops further quads until the next FlushFlat. Growing the vector instead would
  // upload more than the GPU buffer holds.
  if (flatVerts.size() + 4 > flatVerts.capacity()) return;
  flatVerts.push_back({a.x, a.y, a.z, u0, v1, col.r, col.g, col.b, col.a});
  flatVerts.push_back({b.x, b.y, b.z, u1, v1, col.r, col.g, col.b, col.a});
  flatVerts.push_back({c.x, c.y, c.z, u1, v0, col.r, col.g, col.b, col.a});
  flatVerts.push_back({d.x, d.y, d.z, u0, v0, col.r, col.g, col.b, col.a});
}

// Draws the whole batch with one texture and empties it. Blending, depth and scissor are as the
// caller left them. It leaves the flat program and flatVao bound, so lit drawing after it must
// select its program again; an empty batch changes nothing.
void GLRenderer::Impl::FlushFlat(GLuint texture, const glm::mat4& vp) {
  if (flatVerts.empty()) return;
  glUseProgram(flat);
  glUniformMatrix4fv(flatViewProj, 1, GL_FALSE, glm::value_ptr(vp));
  glUniform1i(flatTex, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindVertexArray(flatVao);
  glBindBuffer(GL_ARRAY_BUFFER, flatVbo);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(flatVerts.size() * sizeof(FlatVertex)), flatVerts.data());
  const auto quadsN = static_cast<GLsizei>(flatVerts.size() / 4);
  glDrawElements(GL_TRIANGLES, quadsN * 6, GL_UNSIGNED_INT, nullptr);
  ++stats.drawCalls;
  stats.triangles += quadsN * 2;
  // Keeps the capacity, which PushQuad depends on.
  flatVerts.clear();
}

// Draws a frame into the window's back buffer; presenting it is up to the caller. A size of zero
// or less, as a minimised window may give, draws nothing and keeps the previous stats.
void GLRenderer::Draw(int width, int height) {
  Impl& m = *impl_;
  if (!m.lit.id || width <= 0 || height <= 0) return;
  // Must come before Build: DropCaches empties the list, and the uploads below must not match
  // entries from the scene that went away.
  if (m.watcher && m.watcher->stale) {
    m.DropCaches();
    m.watcher->stale = false;
  }
  m.stats = Stats{};
  m.width = width;
  m.height = height;
  m.list.Build(Engine::Get().scene(), static_cast<float>(width) / static_cast<float>(height));
  // Every mesh of the scene goes to the GPU when it first appears, seen or
  // not, so that driving into new parts of the track uploads nothing.
  for (const auto& item : m.list.meshes) m.Upload(*item.mesh);
  const QualitySettings::Level& q = QualitySettings::level();
  // Copies program id and locations together, so the rest of the frame need not know which variant
  // it is using.
  m.lit = QualitySettings::GetQualityLevel() == 0 ? m.litSimple : m.litFull;
  // Multisampled frames are drawn offscreen and resolved into the window;
  // without multisampling the window's own buffer takes them directly.
  const bool offscreen = std::min(q.msaaSamples, m.maxSamples) > 1;
  if (offscreen) m.EnsureTarget(width, height, q.msaaSamples);
  glBindFramebuffer(GL_FRAMEBUFFER, offscreen ? m.fbo : 0);
  glViewport(0, 0, width, height);
  // glClear respects the scissor rectangle, so one left on would keep part of the frame from being
  // cleared.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.05f, 0.07f, 0.1f, 1.0f);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  const auto& views = m.list.views;
  for (size_t i = 0; i < views.size(); ++i) {
    const Camera* c = views[i].camera;
    const bool whole = views[i].whole;
    // Camera viewports are fractions of the window: x 0.5 in a window 1280 wide starts at pixel
    // 640. A view marked whole ignores them. Width and height are held at 1 or more so the aspect
    // ratio in DrawView does not divide by zero.
    const int vx = whole ? 0 : static_cast<int>(std::lround(c->viewportX * width));
    const int vy = whole ? 0 : static_cast<int>(std::lround(c->viewportY * height));
    const int vw = whole ? width : std::max(1, static_cast<int>(std::lround(c->viewportW * width)));
    const int vh = whole ? height : std::max(1, static_cast<int>(std::lround(c->viewportH * height)));
    m.DrawView(views[i], vx, vy, vw, vh, whole);
  }
  // Comes after all the views so that the widgets lie on top of them.
  m.DrawUI();

  if (offscreen) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Resolving a multisampled buffer requires source and destination rectangles of the same size,
    // which is why the target is made exactly as large as the window.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // A GL error is a fault of ours: said once, not every frame.
  if (const GLenum err = glGetError(); err != GL_NO_ERROR && !m.errorSaid) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", err);
    Log::Error(std::string("Error de OpenGL al dibujar: ") + code);
    m.errorSaid = true;
  }
}

// Draws one camera's view in a fixed order: solid meshes, sky, shadows, particles, glass. Solid
// surfaces write depth; everything after them tests against it without writing, so blended things
// do not hide each other. State is restored at the end for the next view and the interface.
void GLRenderer::Impl::DrawView(const RenderList::View& view, int vx, int vy, int vw, int vh, bool main) {
  const QualitySettings::Level& q = QualitySettings::level();
  const Camera& cam = *view.camera;
  glViewport(vx, vy, vw, vh);
  // The scissor keeps the clears below inside this view's rectangle; the viewport alone does not
  // limit glClear.
  glEnable(GL_SCISSOR_TEST);
  glScissor(vx, vy, vw, vh);
  // Each view starts with fresh depth and stencil, so a small view laid over a larger one is not
  // hidden by the larger one's geometry.
  glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  const float aspect = static_cast<float>(vw) / static_cast<float>(vh);
  // The quality level may shorten the camera's range but not extend it.
  const float farPlane = std::min(cam.farClipPlane, q.drawDistance);
  const float nearPlane = std::max(cam.nearClipPlane, 0.05f);
  const glm::mat4 proj = glm::perspective(glm::radians(cam.fieldOfView), aspect, nearPlane, farPlane);
  // The engine's frame looks down +z; GL's looks down -z.
  const glm::mat4 view_ = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(view.world);
  const glm::mat4 vp = proj * view_;

  // Sky colours from the scene's sky material (sunny blue, cloudy grey).
  const Material* skyMat = list.sky;
  // The camera's background serves as base for light and fog too when the scene has no sky
  // material.
  Color base = skyMat ? skyMat->color : cam.backgroundColor;
  // Red and blue 0.05 apart count as grey, 0.6 apart as clear. Grey weakens the sun to 0.55,
  // raises ambient light to 1.25 times and thickens the clouds to 0.85.
  const float grey = std::abs(base.r - base.b) < 0.12f ? 1.0f : 0.0f;  // a grey sky is overcast
  const glm::vec3 zenith = glm::vec3(base.r, base.g, base.b) * (grey > 0 ? 0.92f : 0.78f);
  const glm::vec3 horizon = glm::mix(glm::vec3(base.r, base.g, base.b), glm::vec3(0.92f, 0.93f, 0.95f), 0.55f);
  const glm::vec3 sunCol = V3(list.sunColor) * list.sunIntensity * (grey > 0 ? 0.55f : 1.0f);
  if (!skyMat) {
    glClearColor(base.r, base.g, base.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  // Culling: outside the view, beyond the draw distance, or too small to see.
  glm::vec4 planes[6];
  {
    // glm stores columns, so transposing makes t[0]..t[3] the rows of the matrix. A point is
    // inside when -w <= x, y, z <= w, and each sum or difference of rows is one of those six
    // conditions as a plane.
    const glm::mat4 t = glm::transpose(vp);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
    // With unit normals the plane equation gives a distance in metres, which the test below
    // compares with the bounding radius.
    for (auto& p : planes) p /= glm::length(glm::vec3(p));
  }
  // Pixels covered by one metre at a distance of one metre. For a 60 degree view 1080 pixels high
  // this is about 935.
  const float pixelScale = static_cast<float>(vh) / (2.0f * std::tan(glm::radians(cam.fieldOfView) * 0.5f));
  order.clear();
  keys.clear();
  const auto& items = list.meshes;
  keys.resize(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    const auto& it = items[i];
    const float dist = glm::length(it.center - view.position);
    bool visible = dist - it.radius < q.drawDistance;
    for (int k = 0; visible && k < 6; ++k)
      if (glm::dot(glm::vec3(planes[k]), it.center) + planes[k].w < -it.radius) visible = false;
    // Culls a bounding sphere whose radius is under 1.5 pixels: at a scale of 935, a radius of 0.5
    // m gives 1.56 pixels at 300 m and stays, 1.17 at 400 m and goes. Skipped when the camera is
    // inside the sphere, where dist may be 0.
    if (visible && dist > it.radius && it.radius / dist * pixelScale < 1.5f) visible = false;
    if (!visible) {
      ++stats.meshesCulled;
      continue;
    }
    order.push_back(static_cast<int>(i));
    keys[i] = dist;
  }
  // Opaque first (grouped by texture, near to far), then see-through far to near.
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    const auto& A = items[static_cast<size_t>(a)];
    const auto& B = items[static_cast<size_t>(b)];
    if (A.transparent != B.transparent) return !A.transparent;
    if (A.transparent) return keys[static_cast<size_t>(a)] > keys[static_cast<size_t>(b)];
    // Near to far, so hidden surfaces fail the depth test before shading.
    const int qa = A.material ? A.material->renderQueue : 0, qb = B.material ? B.material->renderQueue : 0;
    if (qa != qb) return qa < qb;
    return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)];
  });

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // outward faces wind clockwise in the engine's left-handed frame
  glDisable(GL_BLEND);
  glUseProgram(lit.id);
  glUniformMatrix4fv(lit.viewProj, 1, GL_FALSE, glm::value_ptr(vp));
  glUniform1i(lit.tex, 0);
  const bool fast = QualitySettings::GetQualityLevel() == 0;
  // Must be unbound again after the opaque pass; it would otherwise force repeat wrapping on the
  // blob and particle textures, which clamp.
  if (fast) glBindSampler(0, fastSampler);
  glUniform3fv(lit.sunDir, 1, glm::value_ptr(list.sunDirection));
  glUniform3fv(lit.sunColor, 1, glm::value_ptr(sunCol));
  glUniform1f(lit.ambient, list.ambient * (grey > 0 ? 1.25f : 1.0f));
  const glm::vec3 skyLight = glm::mix(zenith, glm::vec3(1.0f), 0.35f);
  const glm::vec3 groundLight(0.42f, 0.44f, 0.36f);
  glUniform3fv(lit.skyColor, 1, glm::value_ptr(skyLight));
  glUniform3fv(lit.groundColor, 1, glm::value_ptr(groundLight));
  glUniform3fv(lit.camPos, 1, glm::value_ptr(view.position));
  // Fog fades to the same horizon colour the sky uses, so distant meshes melt into it instead of
  // popping out at the draw distance.
  glUniform3fv(lit.fogColor, 1, glm::value_ptr(horizon));
  // With a draw distance of 400 m fog runs from 140 to 400 m, and at 270 m a surface is a quarter
  // fogged.
  glUniform2f(lit.fog, q.drawDistance * 0.35f, q.drawDistance);
  glUniform1f(lit.shadow, 0.0f);
  glActiveTexture(GL_TEXTURE0);

  GLuint boundTex = 0;
  for (int i : order) {
    const auto& it = items[static_cast<size_t>(i)];
    // The sort put all solid items first, so the first see-through one ends this pass.
    if (it.transparent) break;  // see-through ones come after the shadows
    GpuMesh& g = Upload(*it.mesh);
    if (!g.indices) continue;
    const Material* mat = it.material;
    const GLuint tex = TextureId(mat ? mat->mainTexture.get() : nullptr);
    if (tex != boundTex) {
      glBindTexture(GL_TEXTURE_2D, tex);
      boundTex = tex;
    }
    const Color c = mat ? mat->color : Color::white();
    const Color e = mat ? mat->emission : Color::black();
    glUniform4f(lit.color, c.r, c.g, c.b, c.a);
    glUniform3f(lit.emission, e.r, e.g, e.b);
    // Items that belong to a car body get a stronger highlight than the rest of the scene.
    glUniform1f(lit.specular, it.body >= 0 ? 0.6f : 0.12f);
    glUniformMatrix4fv(lit.model, 1, GL_FALSE, glm::value_ptr(it.model));
    glBindVertexArray(g.vao);
    glDrawElements(GL_TRIANGLES, g.indices, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += g.indices / 3;
  }
  glBindVertexArray(0);
  if (fast) glBindSampler(0, 0);

  // The sky fills only what the solid surfaces left uncovered.
  if (skyMat) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(sky.id);
    // The mat3 round trip strips the camera's translation, leaving a sky that turns with the
    // camera but does not shift as it moves. The triangle lies at depth 1, so with GL_LEQUAL it
    // passes just where nothing nearer was drawn.
    const glm::mat4 inv = glm::inverse(proj * glm::mat4(glm::mat3(view_)));
    glUniformMatrix4fv(sky.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3fv(sky.zenith, 1, glm::value_ptr(zenith));
    glUniform3fv(sky.horizon, 1, glm::value_ptr(horizon));
    const glm::vec3 groundCol(0.32f, 0.36f, 0.3f);
    glUniform3fv(sky.ground, 1, glm::value_ptr(groundCol));
    glUniform3fv(sky.sunDir, 1, glm::value_ptr(list.sunDirection));
    glUniform3fv(sky.sunColor, 1, glm::value_ptr(sunCol));
    glUniform1f(sky.cloudCover, grey > 0 ? 0.85f : 0.25f);
    glUniform1f(sky.time, static_cast<float>(Engine::Get().time));
    glUniform1i(sky.clouds, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cloudTex);
    glBindVertexArray(skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
  }


  // Shadows under the cars: their shape thrown along the sunlight onto the
  // ground (highest level), and a soft blob that grounds them at every level.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glUseProgram(lit.id);
  // A sun close to the horizon is left out because the projection divides by L.y and would stretch
  // shadows without limit.
  if (q.carShadows && main && list.sunDirection.y < -0.1f) {
    glEnable(GL_STENCIL_TEST);
    // A pixel is darkened while its stencil is still 0, and drawing it raises the stencil.
    // Overlapping triangles and parts of cars thus darken the ground once rather than several
    // times.
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the flattened shapes towards the camera in depth, so they do not flicker against the
    // ground they lie on.
    glPolygonOffset(-2.0f, -2.0f);
    glUniform1f(lit.shadow, list.shadowStrength * 0.75f);
    const glm::vec3 L = list.sunDirection;
    for (int i : order) {
      const auto& it = items[static_cast<size_t>(i)];
      if (it.body < 0 || it.transparent) continue;
      // The plane sits 2 cm above the centre of the car's blob; `body` is the index of that blob.
      const float h = list.blobs[static_cast<size_t>(it.body)].center.y + 0.02f;
      // Projection onto the plane y = h along L.
      glm::mat4 p(1.0f);
      // Moves each point along L until it reaches height h: x becomes x - (y - h) * L.x / L.y, and
      // z likewise. With L.x / L.y = -1, a point 1 m above the plane lands 1 m further along x.
      p[1] = glm::vec4(-L.x / L.y, 0.0f, -L.z / L.y, 0.0f);
      p[3] = glm::vec4(h * L.x / L.y, h, h * L.z / L.y, 1.0f);
      const glm::mat4 model = p * it.model;
      GpuMesh& g = Upload(*it.mesh);
      glUniformMatrix4fv(lit.model, 1, GL_FALSE, glm::value_ptr(model));
      glBindVertexArray(g.vao);
      glDrawElements(GL_TRIANGLES, g.indices, GL_UNSIGNED_INT, nullptr);
      ++stats.drawCalls;
      stats.triangles += g.indices / 3;
    }
    // The glass below uses the same program and would come out as flat shadow if this stayed above
    // 0.
    glUniform1f(lit.shadow, 0.0f);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
  }
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  for (const auto& b : list.blobs) {
    if (glm::length(b.center - view.position) > q.drawDistance * 0.6f) continue;
    const glm::vec3 c = b.center + glm::vec3(0, 0.03f, 0);
    // Where projected shadows are enabled the blob is lightened, as the two overlap.
    const float a = list.shadowStrength * (q.carShadows ? 0.65f : 1.0f);
    PushQuad(c - b.right - b.ahead, c + b.right - b.ahead, c + b.right + b.ahead, c - b.right + b.ahead, 0, 0, 1, 1,
             Color(0, 0, 0, a));
  }
  FlushFlat(blobTex, vp);
  glDisable(GL_POLYGON_OFFSET_FILL);

  // Particles (dirt thrown by the wheels): soft puffs facing the camera that
  // grow and fade over their life.
  if (q.particles) {
    // The camera's own axes in world space, so that every puff faces the viewer.
    const glm::vec3 right(view.world[0]), up(view.world[1]);
    for (const ParticleSystem* ps : list.particles) {
      // Keeps the division of age by lifetime finite for a lifetime of 0.
      const float life = std::max(ps->startLifetime, 1e-3f);
      for (const auto& p : ps->particles()) {
        const glm::vec3 c(p.position.x, p.position.y, p.position.z);
        if (glm::length(c - view.position) > q.drawDistance * 0.5f) continue;
        const float t = std::clamp(p.age / life, 0.0f, 1.0f);
        // Half the side length: a puff grows from 0.3 to 0.75 times its size over its life, while
        // alpha falls from 0.8 of its colour's to 0.
        const float h = p.size * (0.6f + 0.9f * t) * 0.5f;
        const glm::vec3 rx = right * h, uy = up * h;
        PushQuad(c - rx - uy, c + rx - uy, c + rx + uy, c - rx + uy, 0, 0, 1, 1,
                 Color(p.color.r, p.color.g, p.color.b, p.color.a * (1.0f - t) * 0.8f));
      }
    }
    FlushFlat(particleTex, vp);
  }

  // See-through surfaces (glass), far to near.
  glUseProgram(lit.id);
  glEnable(GL_CULL_FACE);
  for (int i : order) {
    const auto& it = items[static_cast<size_t>(i)];
    if (!it.transparent) continue;
    GpuMesh& g = Upload(*it.mesh);
    const Material* mat = it.material;
    glBindTexture(GL_TEXTURE_2D, TextureId(mat ? mat->mainTexture.get() : nullptr));
    const Color c = mat ? mat->color : Color::white();
    glUniform4f(lit.color, c.r, c.g, c.b, c.a);
    glUniform3f(lit.emission, 0, 0, 0);
    glUniform1f(lit.specular, 1.0f);
    glUniformMatrix4fv(lit.model, 1, GL_FALSE, glm::value_ptr(it.model));
    glBindVertexArray(g.vao);
    glDrawElements(GL_TRIANGLES, g.indices, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += g.indices / 3;
  }
  glBindVertexArray(0);
  // Needed before the next view: glClear leaves the depth buffer untouched while depth writes are
  // off.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
}

// Draws the widgets in list order, later ones on top. Quads collect in the shared batch until the
// texture changes or a clipped label begins or ends, which keeps draw calls few without disturbing
// that order.
void GLRenderer::Impl::DrawUI() {
  if (list.ui.empty()) return;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // The canvas has a fixed height in its own units and a width that comes with the list, origin at
  // the bottom left and y up.
  const glm::mat4 vp = glm::ortho(0.0f, list.canvasWidth, 0.0f, RenderList::kCanvasHeight, -1.0f, 1.0f);
  GLuint current = white;
  size_t first = 0;  // the current widget's first vertex in the batch
  // Call before pushing quads for a texture: those already waiting belong to the old one and must
  // be drawn with it.
  auto use = [&](GLuint tex) {
    if (tex != current) {
      FlushFlat(current, vp);
      current = tex;
      first = flatVerts.size();  // the batch was drawn and emptied: the widget starts anew
    }
  };
  const float pxPerUnit = static_cast<float>(height) / RenderList::kCanvasHeight;
  for (const auto& item : list.ui) {
    const Rect& r = item.rect;
    // Marks where this widget's vertices start, so that a turned widget moves its own and not
    // those batched before it.
    first = flatVerts.size();
    bool clipped = false;
    switch (item.kind) {
      case RenderList::UIKind::Image: {
        const auto* img = static_cast<const UIImage*>(item.widget);
        if (img->color.a <= 0.0f) break;
        use(TextureId(img->sprite.get()));
        // The part of the image to show; 0 or less draws nothing. The quad and its texture range
        // are cut alike, so the picture is uncovered rather than squeezed.
        const float f = img->VisibleFraction();
        if (f <= 0.0f) break;
        const bool fromEnd = img->fillFromEnd;
        if (img->type != UIImage::Type::Filled || img->fillMethod == UIImage::FillMethod::Horizontal) {
          // At f = 0.25 on a rect 100 wide, filling from the end covers x 75..100 with u 0.75..1,
          // otherwise x 0..25 with u 0..0.25.
          if (fromEnd)
            PushQuad2D(r.x + r.width * (1 - f), r.y, r.x + r.width, r.y + r.height, 1 - f, 0, 1, 1, img->color);
          else
            PushQuad2D(r.x, r.y, r.x + r.width * f, r.y + r.height, 0, 0, f, 1, img->color);
        } else if (img->fillMethod == UIImage::FillMethod::Vertical) {
          // v runs down, so the top part of the rect takes v 0..f and the bottom part 1 - f..1.
          if (fromEnd)
            PushQuad2D(r.x, r.y + r.height * (1 - f), r.x + r.width, r.y + r.height, 0, 0, 1, f, img->color);
          else
            PushQuad2D(r.x, r.y, r.x + r.width, r.y + r.height * f, 0, 1 - f, 1, 1, img->color);
        } else {
          // Radial: a fan from the top, clockwise unless asked otherwise.
          const int segments = std::max(1, static_cast<int>(std::ceil(f * 48)));
          const glm::vec3 c(r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0);
          const float dir = img->fillClockwise ? -1.0f : 1.0f;
          for (int s = 0; s < segments; ++s) {
            const float a0 = 1.5707963f + dir * 6.2831853f * f * static_cast<float>(s) / segments;
            const float a1 = 1.5707963f + dir * 6.2831853f * f * static_cast<float>(s + 1) / segments;
            const glm::vec3 p0 = c + glm::vec3(std::cos(a0) * r.width * 0.5f, std::sin(a0) * r.height * 0.5f, 0);
            const glm::vec3 p1 = c + glm::vec3(std::cos(a1) * r.width * 0.5f, std::sin(a1) * r.height * 0.5f, 0);
            // Repeating p1 makes the quad's second triangle empty, leaving one slice of the fan.
            // All corners sample the middle of the texture, so the slice has a single colour.
            PushQuad(c, p0, p1, p1, 0.5f, 0.5f, 0.5f, 0.5f, img->color);
          }
        }
        break;
      }
      case RenderList::UIKind::Picture: {
        const auto* pic = static_cast<const UIPicture*>(item.widget);
        if (!pic->texture || pic->color.a <= 0.0f) break;
        use(TextureId(pic->texture.get()));
        PushQuad2D(r.x, r.y, r.x + r.width, r.y + r.height, 0, 0, 1, 1, pic->color);
        break;
      }
      case RenderList::UIKind::Text: {
        const auto* txt = static_cast<const UIText*>(item.widget);
        if (txt->text.empty() || !font.loaded() || txt->color.a <= 0.0f) break;
        use(fontTex);
        if (txt->overflow == UIText::Overflow::Clip) {
          // Only this label is cut: what was batched before it is drawn first.
          FlushFlat(current, vp);
          first = flatVerts.size();
          glEnable(GL_SCISSOR_TEST);
          // The scissor is in window pixels, the rect in canvas units. Rounding down the origin
          // and up the size, plus one, avoids shaving the edge: at 1.5 pixels per unit, x 10.5
          // gives 15 and width 100.5 gives 152.
          glScissor(static_cast<GLint>(std::floor(r.x * pxPerUnit)), static_cast<GLint>(std::floor(r.y * pxPerUnit)),
                    static_cast<GLsizei>(std::ceil(r.width * pxPerUnit)) + 1,
                    static_cast<GLsizei>(std::ceil(r.height * pxPerUnit)) + 1);
          clipped = true;
        }
        const float size = txt->fontSize;
        // Lines split at '\n' (and between words to fit the width when wrapping; markup
        // is measured as written), the block centred on the rect's height.
        font.WrapLines(txt->text, size, txt->wrap ? r.width : 0.0f, textLines);
        const int lines = static_cast<int>(textLines.size());
        const float lineH = size * 1.2f;
        const float capCentre = (font.Ascent(size) + font.Descent(size)) * 0.5f;
        // The first baseline sits above the middle by half the block: three lines at size 20 are
        // 24 apart, so the first is centred 24 above. Subtracting capCentre turns a line's centre
        // into its baseline.
        float baseline = r.y + r.height * 0.5f + lineH * (lines - 1) * 0.5f - capCentre;
        Color colour = txt->color;
        for (const std::string_view line : textLines) {
          // With markup on, tags are not drawn; <color=#rrggbb[aa]> tints what follows until </color>.
          float w = 0.0f;
          // The line is measured run by run before drawing, since alignment needs the width
          // without the tags.
          ForEachRun(line, txt->richText, txt->color, [&](std::string_view run, const Color&) { w += font.Measure(run, size); });
          float x = r.x;
          if (txt->alignment == UIText::Alignment::Center) x = r.x + (r.width - w) * 0.5f;
          if (txt->alignment == UIText::Alignment::Right) x = r.x + r.width - w;
          // Offset of the shadow copy: 2 units at size 40, and no less than 1.5 for small text.
          const float o = std::max(1.5f, size * 0.05f);
          // Light text gets a soft dark copy under it (readable over the scene); dark text, meant
          // for light panels, goes without.
          const Color& tc = txt->color;
          // Weighted brightness of the label's own colour, not of tinted runs, so a label is
          // shaded throughout or not at all.
          const bool shaded = 0.299f * tc.r + 0.587f * tc.g + 0.114f * tc.b > 0.55f;
          // Takes the colour left by the previous line and returns its own, so a tint still open
          // at a line break goes on in the next line.
          colour = ForEachRun(line, txt->richText, colour, [&](std::string_view run, const Color& c) {
            quads.clear();
            const float next = font.Layout(run, size, x, baseline, quads);
            const Color shade(0, 0, 0, 0.55f * c.a);
            if (shaded)
              for (const auto& g : quads) PushQuad2D(g.x0 + o, g.y0 - o, g.x1 + o, g.y1 - o, g.u0, g.v0, g.u1, g.v1, shade);
            for (const auto& g : quads) PushQuad2D(g.x0, g.y0, g.x1, g.y1, g.u0, g.v0, g.u1, g.v1, c);
            // The next run starts where this one's pen stopped.
            x = next;
          });
          baseline -= lineH;
        }
        break;
      }
    }
    if (item.turned) {
      // Turned with its parents about their pivots (needles, arrows).
      for (size_t i = first; i < flatVerts.size(); ++i) {
        FlatVertex& v = flatVerts[i];
        // Both old coordinates are needed for each new one, so they are copied before v.x is
        // overwritten.
        const float x = v.x, y = v.y;
        v.x = item.r00 * x + item.r01 * y + item.tx;
        v.y = item.r10 * x + item.r11 * y + item.ty;
      }
    }
    if (clipped) {
      // The label must be drawn while the scissor is still on, and after the turning above has
      // been applied to its vertices.
      FlushFlat(current, vp);
      glDisable(GL_SCISSOR_TEST);
    }
  }
  FlushFlat(current, vp);
  glDisable(GL_BLEND);
}

// Reads the last frame as RGBA with the top row first. It reads the window's back buffer, so call
// it after Draw and before the buffers are swapped, when their contents become undefined. Returns
// false before any frame was drawn, with w and h set to the stored size.
bool GLRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) const {
  w = impl_->width;
  h = impl_->height;
  if (w <= 0 || h <= 0) return false;
  std::vector<uint8_t> rows(static_cast<size_t>(w) * h * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  rgba.resize(rows.size());
  const size_t stride = static_cast<size_t>(w) * 4;
  // GL returns the bottom row first, so rows are copied in reverse: with h = 3, output row 0 comes
  // from row 2.
  for (int y = 0; y < h; ++y)
    std::copy_n(&rows[static_cast<size_t>(h - 1 - y) * stride], stride, &rgba[static_cast<size_t>(y) * stride]);
  // Blending also changes the alpha stored in the window, so it is overwritten to make the image
  // opaque.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}
