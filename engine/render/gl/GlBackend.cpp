// The windowed back end: an SDL2 window with an OpenGL 3.3 core context through libepoxy. Every
// camera draws into an offscreen final target, which is copied to the window at the end of the
// frame, so screenshots read the same image whether or not the window is shown.
#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/render/detail/Backend.h"

namespace engine::detail {

namespace {

// PumpEvents copies a whole SDL_Event into this array with memcpy, so an event type that outgrew
// it has to stop the build.
static_assert(sizeof(SDL_Event) <= sizeof(RawWindowEvent::bytes));

// Fixed attribute slots every shader uses.
constexpr GLuint kPosition = 0, kNormal = 1, kTangent = 2, kColor = 3, kUv0 = 4;
// The index of a name is its attribute slot: ProgramFor binds name i to slot i, and UV channel n
// sits at kUv0 + n, so a_UV2 is slot 6. Changing the order here without changing the constants
// above would feed shaders the wrong streams.
const char* const kAttributeNames[] = {"a_Position", "a_Normal", "a_Tangent", "a_Color", "a_UV0", "a_UV1",
                                       "a_UV2",      "a_UV3",    "a_UV4",     "a_UV5",   "a_UV6", "a_UV7"};
// The 2D overlay (UI) shader: positions in pixels from the top-left, v from the top of the image.
const char* const kOverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 a_Position;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in vec2 a_UV0;
uniform vec2 u_Screen;
out vec2 v_UV;
out vec4 v_Color;
void main() {
  v_UV = vec2(a_UV0.x, 1.0 - a_UV0.y);
  v_Color = a_Color;
  gl_Position = vec4(a_Position.x * 2.0 / u_Screen.x - 1.0, 1.0 - a_Position.y * 2.0 / u_Screen.y, 0.0, 1.0);
})";
// The texel is multiplied by the vertex colour, so a command without a texture, which DrawOverlay
// gives the white one, shows the plain vertex colour.
const char* const kOverlayFragment = R"(#version 330 core
uniform sampler2D u_Texture;
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
void main() { o_Color = v_Color * texture(u_Texture, v_UV); })";

// Cache entries unused for this many frames are freed (meshes and textures that went away).
constexpr int64_t kEvictAfterFrames = 240;

// GL copy of one mesh, filled by Upload. `version` is the mesh version the buffers were made from,
// and `lastUsed` the frame that last asked for them, which Evict compares with the current one.
struct GpuMesh {
  GLuint vao = 0;
  std::vector<GLuint> buffers;
  GLuint ebo = 0;
  std::vector<std::pair<size_t, size_t>> ranges;  // first index, count per sub-mesh
  uint64_t version = 0;
  int64_t lastUsed = 0;
};

struct GpuTexture {
  GLuint id = 0;
  uint64_t version = 0;
  int64_t lastUsed = 0;
};

// One built pass of a shader. An id of 0 marks a pass that failed to build, and a location of -1 a
// uniform the linked program does not have.
struct Program {
  ShaderPtr shader;  // keeps the key alive
  GLuint id = 0;
  std::unordered_map<std::string, GLint> locations;
  GLint objectToWorld = -1, matrixVP = -1, cameraPos = -1, time = -1, screen = -1;
};

// Owns its three GL objects. `texture` wraps the same name as `color`, so both are replaced
// together and a camera image has to be fetched again after a resize.
struct Target {
  GLuint fbo = 0, color = 0, depth = 0;
  Vec2i size{0};
  TexturePtr texture;
};

class GlBackend final : public Backend {
 public:
  // Takes over the window and the context, which must already be current because the constructor
  // sets GL state.
  GlBackend(SDL_Window* w, SDL_GLContext c) : window_(w), context_(c) {
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    // A window can report a size of zero. Clamping to 1 keeps the render targets valid and the
    // divisions by the size in DrawPass finite.
    size_ = Vec2i(std::max(1, dw), std::max(1, dh));
    // Constant values a shader reads when a mesh has no array for that slot: white, a normal along
    // -Z and a tangent along +X. Upload relies on them when it skips a stream.
    glVertexAttrib4f(kColor, 1, 1, 1, 1);
    glVertexAttrib4f(kNormal, 0, 0, -1, 0);
    glVertexAttrib4f(kTangent, 1, 0, 0, 1);
    blitQuad_ = primitives::Quad(Vec2(2));
  }

  // GL objects go before the context they belong to, then the window, then the video subsystem
  // that CreateGlBackend started.
  ~GlBackend() override {
    for (auto& [id, m] : meshes_) FreeMesh(m);
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
    // Entries of failed builds hold id 0, which glDeleteProgram ignores.
    for (auto& [s, p] : programs_) glDeleteProgram(p.id);
    FreeTarget(final_);
    FreeTarget(camera_);
    if (overlay_.program) glDeleteProgram(overlay_.program);
    if (overlay_.vbo) glDeleteBuffers(1, &overlay_.vbo);
    if (overlay_.ebo) glDeleteBuffers(1, &overlay_.ebo);
    if (overlay_.vao) glDeleteVertexArrays(1, &overlay_.vao);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool headless() const override { return false; }
  Vec2i drawableSize() const override { return size_; }

  void BeginFrame() override {
    ++frame_;
    EnsureTarget(final_, "Screen");
    glBindFramebuffer(GL_FRAMEBUFFER, final_.fbo);
    glViewport(0, 0, size_.x, size_.y);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    // glClear obeys the write masks and the scissor, and the last draw of the previous frame may
    // have left any of them restricted, so they are all opened first.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }

  // Draws into the shared final target or into the camera's own image. The view stored here is
  // what DrawPass later reads for the camera uniforms, so it is set before the first item.
  void RenderCamera(const Camera& cam, const DrawList& list, bool offscreen) override {
    Target& t = offscreen ? camera_ : final_;
    if (offscreen) EnsureTarget(camera_, "Camera image");
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    Vec4 r = cam.pixelRect();
    glViewport(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.z), static_cast<GLsizei>(r.w));
    // glClear ignores the viewport but obeys the scissor. Without it, a camera covering half the
    // screen would wipe the other half as well.
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.z), static_cast<GLsizei>(r.w));
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    // Skybox mode clears to the background colour too, and the background items are then drawn
    // over it. A mode not tested here keeps colour, depth and stencil as they were.
    if (cam.clearMode == ClearMode::Color || cam.clearMode == ClearMode::Skybox) {
      Vec4 c = cam.backgroundColor;
      glClearColor(c.r, c.g, c.b, c.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else if (cam.clearMode == ClearMode::DepthOnly) {
      glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    view_.vp = cam.viewProjectionMatrix();
    view_.eye = cam.transform().position();
    forceNoCull_ = true;  // full-screen passes face whichever way their shader puts them
    for (const DrawItem& d : list.background) Draw(d);
    forceNoCull_ = false;
    for (const DrawItem& d : list.beforeOpaque) Draw(d);
    for (const DrawItem& d : list.opaque) Draw(d);
    for (const DrawItem& d : list.transparent) Draw(d);
  }

  TexturePtr cameraImage() override { return camera_.texture; }

  // Runs the quad through the normal Draw path with an identity view-projection, so its corners
  // are taken as clip space, which is 2 units across. The eye position stays that of the last
  // camera, and the saved view is put back at the end.
  void Blit(const Material& material) override {
    glBindFramebuffer(GL_FRAMEBUFFER, final_.fbo);
    glViewport(0, 0, size_.x, size_.y);
    View saved = view_;
    view_.vp = Mat4(1.0f);
    DrawItem d;
    d.mesh = blitQuad_.get();
    d.material = &material;
    forceNoCull_ = true;
    Draw(d);
    forceNoCull_ = false;
    view_ = saved;
  }

  // Needs an offscreen RenderCamera before it, since that is what creates and fills the source
  // image. Only colour is copied, so the final target keeps its own depth and stencil.
  void CopyCameraImage(const Camera& cam) override {
    Vec4 r = cam.pixelRect();
    GLint x0 = static_cast<GLint>(r.x), y0 = static_cast<GLint>(r.y);
    // Start and size are truncated separately, just as for the viewport, so the copy covers the
    // drawn pixels. With x = 400.5 and width 400.5, both run from 400 to 800.
    GLint x1 = x0 + static_cast<GLint>(r.z), y1 = y0 + static_cast<GLint>(r.w);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, camera_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, final_.fbo);
    glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }

  // Sets every piece of state it depends on, because the camera passes leave whatever their last
  // material asked for.
  void DrawOverlay(const ImDrawList& list) override {
    if (list.VtxBuffer.Size == 0 || !EnsureOverlay()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, final_.fbo);
    glViewport(0, 0, size_.x, size_.y);
    glEnable(GL_BLEND);
    // Alpha uses its own factors so that an opaque target stays opaque. A source alpha of 0.5 over
    // 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_SCISSOR_TEST);
    glUseProgram(overlay_.program);
    glUniform2f(overlay_.screen, static_cast<float>(size_.x), static_cast<float>(size_.y));
    glUniform1i(overlay_.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(overlay_.vao);
    // The vertex array remembers its index buffer but not the GL_ARRAY_BUFFER binding, so only the
    // vertex buffer is bound again before the uploads.
    glBindBuffer(GL_ARRAY_BUFFER, overlay_.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                 list.VtxBuffer.Data, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.IdxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                 list.IdxBuffer.Data, GL_STREAM_DRAW);
    const GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      // User callbacks are not run; such commands are skipped whole.
      if (cmd.ElemCount == 0 || cmd.UserCallback) continue;
      const ImVec4 c = cmd.ClipRect;
      // GL rejects a negative scissor size and would keep the previous rectangle. As an example of
      // the flip below, in a target 600 high a clip from y = 100 to 200 becomes a scissor at y =
      // 400 with height 100.
      if (c.z <= c.x || c.w <= c.y) continue;
      // The clip rectangle is from the top-left; GL's scissor from the bottom-left.
      glScissor(static_cast<GLint>(c.x), static_cast<GLint>(static_cast<float>(size_.y) - c.w),
                static_cast<GLsizei>(c.z - c.x), static_cast<GLsizei>(c.w - c.y));
      // The UI's texture handle is a pointer to an engine Texture, not a GL name, so that texture
      // has to stay alive until the list is drawn.
      const auto* tex = static_cast<const Texture*>(cmd.TextureId);
      glBindTexture(GL_TEXTURE_2D, tex ? TextureId(*tex) : TextureId(TexturePtr()));
      // The vertex offset is added to each index, which lets 16-bit indices reach large lists:
      // index 5 with an offset of 70000 reads vertex 70005.
      glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), indexType,
                               reinterpret_cast<const void*>(static_cast<size_t>(cmd.IdxOffset) * sizeof(ImDrawIdx)),
                               static_cast<GLint>(cmd.VtxOffset));
    }
    glBindVertexArray(0);
    // glBlitFramebuffer obeys the scissor, so leaving it on would make EndFrame copy only the last
    // clip rectangle.
    glDisable(GL_SCISSOR_TEST);
  }

  // Copies the final target to the window one to one, shows it, and only then frees stale cache
  // entries, when no draw of this frame still holds a pointer to one.
  void EndFrame() override {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, final_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    SDL_GL_SwapWindow(window_);
    Evict();
  }

  // Reads the final target rather than the window, so it also works after EndFrame. It uses the
  // target's own size because size_ may have changed since the frame was drawn. Null before the
  // first BeginFrame.
  TexturePtr ReadScreen() override {
    if (!final_.fbo) return nullptr;
    auto t = std::make_shared<Texture>(final_.size.x, final_.size.y, "Screenshot");
    glBindFramebuffer(GL_READ_FRAMEBUFFER, final_.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, final_.size.x, final_.size.y, GL_RGBA, GL_UNSIGNED_BYTE, t->pixels().data());
    return t;
  }

  // Drains the SDL queue. When focus changes several times in one call, the last change wins.
  void PumpEvents(std::vector<RawWindowEvent>& out, bool& quit, int& focus) override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      RawWindowEvent raw;
      raw.type = e.type;
      std::memcpy(raw.bytes, &e, sizeof(e));
      out.push_back(raw);
      if (e.type == SDL_QUIT) quit = true;
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) quit = true;
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focus = 0;
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focus = 1;
      // Only the size is noted here. The targets are rebuilt by EnsureTarget when they are next
      // needed, which for the final target is the next BeginFrame.
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
        size_ = Vec2i(std::max(1, dw), std::max(1, dh));
      }
    }
  }

 private:
  // Camera values shared by the draws of one pass: set by RenderCamera, swapped by Blit and read
  // by DrawPass.
  struct View {
    Mat4 vp{1.0f};
    Vec3 eye{0};
  };

  // Resets the whole entry, including its version and last-used frame, so a caller that keeps the
  // entry must fill those in again.
  void FreeMesh(GpuMesh& m) {
    if (!m.buffers.empty()) glDeleteBuffers(static_cast<GLsizei>(m.buffers.size()), m.buffers.data());
    if (m.ebo) glDeleteBuffers(1, &m.ebo);
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    m = GpuMesh{};
  }

  void FreeTarget(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t = Target{};
  }

  // Does nothing while the target matches the current size; otherwise it frees the old objects and
  // builds new ones. The rebuild leaves the new framebuffer bound, so callers bind the one they
  // want afterwards.
  void EnsureTarget(Target& t, const char* name) {
    if (t.fbo && t.size == size_) return;
    FreeTarget(t);
    t.size = size_;
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size_.x, size_.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size_.x, size_.y);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    // An incomplete target is logged but kept, so the size check above stops it from being rebuilt
    // and logged again until the size changes.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      Log::Error(Format("Renderer: the {0} target ({1} x {2}) is incomplete", name, size_.x, size_.y));
    t.texture = Texture::CreateRenderTarget(size_.x, size_.y, t.color, name);
  }

  // Returns the cached buffers of a mesh, refilling them when its version has moved. The pointer
  // stays good until Evict, since unordered_map does not move its elements when it grows.
  GpuMesh* Upload(const Mesh& mesh) {
    GpuMesh& g = meshes_[mesh.id()];
    g.lastUsed = frame_;
    // The vertex array is tested too, because a new entry starts at version 0 and could match a
    // mesh that was never uploaded.
    if (g.version == mesh.version() && g.vao) return &g;
    FreeMesh(g);
    // Set again because FreeMesh has just reset it; left at 0, the entry could be evicted at the
    // end of this frame.
    g.lastUsed = frame_;
    g.version = mesh.version();
    const size_t n = mesh.vertexCount();
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    auto stream = [&](GLuint slot, const void* data, size_t count, int comps) {
      // A stream whose length differs from the vertex count is left disabled, and the shader then
      // reads the slot's constant value instead of running past a short array.
      if (count != n || n == 0) return;
      GLuint b = 0;
      glGenBuffers(1, &b);
      glBindBuffer(GL_ARRAY_BUFFER, b);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * static_cast<size_t>(comps) * sizeof(float)), data, GL_STATIC_DRAW);
      glVertexAttribPointer(slot, comps, GL_FLOAT, GL_FALSE, 0, nullptr);
      glEnableVertexAttribArray(slot);
      g.buffers.push_back(b);
    };
    stream(kPosition, mesh.positions.data(), mesh.positions.size(), 3);
    stream(kNormal, mesh.normals.data(), mesh.normals.size(), 3);
    stream(kTangent, mesh.tangents.data(), mesh.tangents.size(), 4);
    stream(kColor, mesh.colors.data(), mesh.colors.size(), 4);
    for (int i = 0; i < Mesh::kMaxUvChannels; ++i)
      stream(kUv0 + static_cast<GLuint>(i), mesh.uvs[static_cast<size_t>(i)].data(), mesh.uvs[static_cast<size_t>(i)].size(), 2);
    std::vector<uint32_t> all;
    for (const auto& s : mesh.subMeshes) {
      // Indices written straight into the lists are not checked on the way in; a sub-mesh that
      // points past the vertices is not drawn, so the driver never reads out of bounds.
      bool valid = std::all_of(s.begin(), s.end(), [n](uint32_t i) { return i < n; });
      if (!valid) Log::Warning(Format("Mesh '{0}': a sub-mesh has indices past its {1} vertices; not drawn", mesh.name, n));
      // A rejected sub-mesh still gets a range, with count 0, so later ones keep their index. The
      // count is cut to whole triangles while the start counts all stored indices: lists of 8 and
      // 6 give (0, 6) and (8, 6).
      g.ranges.emplace_back(all.size(), valid ? s.size() - s.size() % 3 : 0);
      if (valid) all.insert(all.end(), s.begin(), s.end());
    }
    glGenBuffers(1, &g.ebo);
    // This binding is stored in the vertex array bound above, which is why DrawPass binds only
    // that before drawing.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(uint32_t)), all.data(), GL_STATIC_DRAW);
    return &g;
  }

  // A null pointer stands for the white texture, so a sampler always has something to read.
  GLuint TextureId(const TexturePtr& t) {
    if (!t) white_ = Texture::White();
    return TextureId(t ? *t : *white_);
  }

  // Returns the GL name for a texture, uploading it when new or changed. An upload binds it on the
  // active texture unit, so callers select their unit first. Render targets already have a GL name
  // and stay out of the cache, so Evict never deletes them.
  GLuint TextureId(const Texture& tex) {
    if (tex.isRenderTarget()) return tex.nativeHandle();
    GpuTexture& g = textures_[tex.id()];
    g.lastUsed = frame_;
    if (g.id && g.version == tex.version()) return g.id;
    if (!g.id) glGenTextures(1, &g.id);
    g.version = tex.version();
    glBindTexture(GL_TEXTURE_2D, g.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // With no pixels the storage is still allocated, but its contents are undefined.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex.width(), tex.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 tex.pixels().empty() ? nullptr : tex.pixels().data());
    GLint filter = tex.filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    GLint wrap = tex.wrap == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return g.id;
  }

  // Builds one stage from source that holds both, with the VERTEX or FRAGMENT define choosing
  // between them. `ok` is only ever cleared, so one flag can collect the result of both stages,
  // and the shader object is returned even on failure for the caller to delete.
  GLuint Compile(GLenum stage, const std::string& src, const std::string& name, bool& ok) {
    const char* define = stage == GL_VERTEX_SHADER ? "#define VERTEX\n" : "#define FRAGMENT\n";
    // The version directive has to come first. The #line directive restarts the count after the
    // added lines, so compile errors give line numbers of the shader's own source.
    std::string full = std::string("#version 330 core\n") + define + "#line 1\n" + src;
    GLuint s = glCreateShader(stage);
    const char* text = full.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint status = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &status);
    if (!status) {
      char info[2048] = {};
      glGetShaderInfoLog(s, sizeof(info) - 1, nullptr, info);
      Log::Error(Format("Shader '{0}': {1} stage does not compile: {2}", name,
                        stage == GL_VERTEX_SHADER ? "vertex" : "fragment", info));
      ok = false;
    }
    return s;
  }

  // Each pass of a shader is its own program; a pass that does not build draws with the error
  // shader instead.
  Program* ProgramFor(const ShaderPtr& shader, size_t pass) {
    auto key = std::make_pair(static_cast<const Shader*>(shader.get()), pass);
    auto it = programs_.find(key);
    // An entry with id 0 is an earlier failure: it goes straight to the error shader without
    // compiling or logging again. The recursion ends at the error shader, which yields null if it
    // failed itself.
    if (it != programs_.end()) return it->second.id ? &it->second : (shader->isError() ? nullptr : ProgramFor(Shader::Error(), 0));
    Program& p = programs_[key];
    p.shader = shader;
    const std::string& source = shader->passes()[pass].source;
    // The quotes are left open on purpose, since the messages wrap the label in quotes: pass 1 of
    // a shader named Glow is logged as 'Glow' pass '1'.
    std::string label = shader->passes().size() > 1 ? shader->name() + "' pass '" + std::to_string(pass) : shader->name();
    bool ok = true;
    GLuint vs = Compile(GL_VERTEX_SHADER, source, label, ok);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, source, label, ok);
    GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    // Attribute slots take effect at link time, so they must be bound before glLinkProgram. Names
    // the shader does not use are ignored.
    for (GLuint i = 0; i < 12; ++i) glBindAttribLocation(id, i, kAttributeNames[i]);
    glLinkProgram(id);
    // The shaders are still attached, so GL only marks them and frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &linked);
    if (!ok || !linked) {
      // A stage that failed to compile has already been logged, so only a pure link failure is
      // reported here.
      if (ok) Log::Error(Format("Shader '{0}': does not link", label));
      glDeleteProgram(id);
      if (shader->isError()) return nullptr;
      return ProgramFor(Shader::Error(), 0);
    }
    p.id = id;
    for (const auto& [name, type] : shader->properties()) p.locations[name] = glGetUniformLocation(id, name.c_str());
    p.objectToWorld = glGetUniformLocation(id, "_ObjectToWorld");
    p.matrixVP = glGetUniformLocation(id, "_MatrixVP");
    p.cameraPos = glGetUniformLocation(id, "_WorldSpaceCameraPos");
    p.time = glGetUniformLocation(id, "_Time");
    p.screen = glGetUniformLocation(id, "_ScreenParams");
    return &p;
  }

  // Sets the full fixed-function state for one pass, so that a draw does not depend on the one
  // before it.
  void ApplyState(const RenderState& s, bool mirrored) {
    if (s.blend == BlendMode::Off) {
      glDisable(GL_BLEND);
    } else {
      glEnable(GL_BLEND);
      if (s.blend == BlendMode::Alpha) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      else glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    }
    // Stays enabled even for DepthTest::Always, because GL also stops writing depth when the test
    // is disabled.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(s.depthTest == DepthTest::Always ? GL_ALWAYS : s.depthTest == DepthTest::Less ? GL_LESS : GL_LEQUAL);
    glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
    GLboolean c = s.colorWrite ? GL_TRUE : GL_FALSE;
    glColorMask(c, c, c, c);
    if (s.stencilCompare == StencilCompare::Off) {
      glDisable(GL_STENCIL_TEST);
    } else {
      glEnable(GL_STENCIL_TEST);
      GLenum f = s.stencilCompare == StencilCompare::Equal      ? GL_EQUAL
                 : s.stencilCompare == StencilCompare::NotEqual ? GL_NOTEQUAL
                 : s.stencilCompare == StencilCompare::Never    ? GL_NEVER
                                                                : GL_ALWAYS;
      glStencilFunc(f, s.stencilRef, 0xFF);
      GLenum op = s.stencilPass == StencilOp::Replace ? GL_REPLACE
                  : s.stencilPass == StencilOp::Zero  ? GL_ZERO
                  : s.stencilPass == StencilOp::Increment ? GL_INCR
                                                          : GL_KEEP;
      // The stencil changes only where both the stencil and the depth test pass. GL_INCR stops at
      // the largest value instead of wrapping to 0.
      glStencilOp(GL_KEEP, GL_KEEP, op);
      glStencilMask(0xFF);
    }
    if (forceNoCull_ || s.cull == CullMode::Off) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(s.cull == CullMode::Front ? GL_FRONT : GL_BACK);
    }
    // Front faces are clockwise; a mirroring matrix turns them around.
    glFrontFace(mirrored ? GL_CCW : GL_CW);
  }

  // Draws all passes of one item before the next item starts. An item without a mesh or material,
  // or with a sub-mesh index out of range, is skipped.
  void Draw(const DrawItem& d) {
    if (!d.mesh || !d.material || d.subMesh < 0 || d.subMesh >= d.mesh->subMeshCount()) return;
    const ShaderPtr& shader = d.material->shader();
    for (size_t pass = 0; pass < shader->passes().size(); ++pass) DrawPass(d, shader, pass);
  }

  // The program may belong to the error shader instead of the requested one, so state and
  // properties are taken from the program's own shader.
  void DrawPass(const DrawItem& d, const ShaderPtr& requested, size_t pass) {
    Program* p = ProgramFor(requested, pass);
    if (!p) return;
    const Shader& shader = *p->shader;
    GpuMesh* g = Upload(*d.mesh);
    auto [first, count] = g->ranges[static_cast<size_t>(d.subMesh)];
    if (count == 0) return;
    glUseProgram(p->id);
    // After a fallback the requested pass number means nothing to the error shader, so its pass 0
    // is used. A negative determinant means the matrix mirrors: a scale of (-1, 1, 1) gives -1.
    ApplyState(shader.passes()[p->shader.get() == requested.get() ? pass : 0].state, glm::determinant(Mat3(d.matrix)) < 0);
    if (p->objectToWorld >= 0) glUniformMatrix4fv(p->objectToWorld, 1, GL_FALSE, &d.matrix[0][0]);
    if (p->matrixVP >= 0) glUniformMatrix4fv(p->matrixVP, 1, GL_FALSE, &view_.vp[0][0]);
    if (p->cameraPos >= 0) glUniform3f(p->cameraPos, view_.eye.x, view_.eye.y, view_.eye.z);
    if (p->time >= 0) {
      float t = Time::time();
      // At t = 10 the shader sees (0.5, 10, 20, 30).
      glUniform4f(p->time, t / 20, t, t * 2, t * 3);
    }
    if (p->screen >= 0) {
      float w = static_cast<float>(size_.x), h = static_cast<float>(size_.y);
      // For an 800 x 600 target this is (800, 600, 1.00125, 1.00167).
      glUniform4f(p->screen, w, h, 1 + 1 / w, 1 + 1 / h);
    }
    int unit = 0;
    const ShaderValues& globals = Shader::globals();
    for (const auto& [name, type] : shader.properties()) {
      GLint loc = p->locations[name];
      if (loc < 0) continue;
      // Values are looked up in the order item overrides, material, globals, shader default. A
      // value of an incompatible type counts as absent, so a mistyped override falls through to
      // the material.
      const ShaderValue* v = d.overrides ? d.overrides->Find(name) : nullptr;
      if (!v || !Shader::Compatible(type, v->type)) v = d.material->values().Find(name);
      if (!v || !Shader::Compatible(type, v->type)) v = globals.Find(name);
      // Declared outside the branch because `v` may point to it until the uniform has been set.
      ShaderValue fallback;
      if (!v || !Shader::Compatible(type, v->type)) {
        fallback = shader.DefaultValue(name);
        v = &fallback;
      }
      switch (type) {
        case ShaderValueType::Color:
        case ShaderValueType::Vector: glUniform4f(loc, v->vector.x, v->vector.y, v->vector.z, v->vector.w); break;
        case ShaderValueType::Float: glUniform1f(loc, v->number); break;
        case ShaderValueType::Int: glUniform1i(loc, v->integer); break;
        case ShaderValueType::Texture: {
          // The unit is selected before TextureId runs, since an upload there binds to the active
          // unit and would otherwise replace the texture of the previous sampler.
          glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
          glBindTexture(GL_TEXTURE_2D, TextureId(v->texture));
          glUniform1i(loc, unit++);
          break;
        }
      }
    }
    glBindVertexArray(g->vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * sizeof(uint32_t)));
    glActiveTexture(GL_TEXTURE0);
  }

  // Builds the overlay program and its buffers on first use. A failure is remembered, so it is
  // logged once and not retried each frame.
  bool EnsureOverlay() {
    if (overlay_.program) return true;
    if (overlay_.failed) return false;
    // The compile status is not read here: a stage that does not compile makes the link fail, and
    // that is checked below.
    auto compile = [&](GLenum stage, const char* src) {
      GLuint sh = glCreateShader(stage);
      glShaderSource(sh, 1, &src, nullptr);
      glCompileShader(sh);
      return sh;
    };
    GLuint vs = compile(GL_VERTEX_SHADER, kOverlayVertex), fs = compile(GL_FRAGMENT_SHADER, kOverlayFragment);
    GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &linked);
    if (!linked) {
      Log::Error("Renderer: the overlay shader does not build; the UI is not drawn");
      glDeleteProgram(id);
      overlay_.failed = true;
      return false;
    }
    overlay_.program = id;
    overlay_.screen = glGetUniformLocation(id, "u_Screen");
    overlay_.texture = glGetUniformLocation(id, "u_Texture");
    glGenVertexArrays(1, &overlay_.vao);
    glBindVertexArray(overlay_.vao);
    glGenBuffers(1, &overlay_.vbo);
    glGenBuffers(1, &overlay_.ebo);
    glBindBuffer(GL_ARRAY_BUFFER, overlay_.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlay_.ebo);
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(kUv0);
    glVertexAttribPointer(kUv0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(kColor);
    // The colour is four bytes scaled to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
    return true;
  }

  // Caches are keyed by id and hold no reference to the mesh or texture, so age is the only sign
  // that one has gone. One that is still alive is uploaded again at its next draw.
  void Evict() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
      // An entry last used in frame 10 survives frame 250 and is freed at the end of frame 251.
      if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
        FreeMesh(it->second);
        it = meshes_.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
      if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
        glDeleteTextures(1, &it->second.id);
        it = textures_.erase(it);
      } else {
        ++it;
      }
    }
  }

  using Mat3 = glm::mat3;
  SDL_Window* window_;
  SDL_GLContext context_;
  Vec2i size_{1};
  int64_t frame_ = 0;
  View view_;
  bool forceNoCull_ = false;
  Target final_, camera_;
  struct {
    GLuint program = 0, vao = 0, vbo = 0, ebo = 0;
    GLint screen = -1, texture = -1;
    bool failed = false;
  } overlay_;
  MeshPtr blitQuad_;
  TexturePtr white_;
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<uint64_t, GpuTexture> textures_;
  // Entries stay until the destructor, and each holds its shader, so a key's address cannot be
  // reused by another shader. References into a std::map survive the nested insert that ProgramFor
  // makes for the error shader.
  std::map<std::pair<const Shader*, size_t>, Program> programs_;
};

}  // namespace

// Each failure path undoes the steps already taken, in reverse order, and copies SDL's error text
// before the cleanup calls can change it.
std::unique_ptr<Backend> CreateGlBackend(const RenderOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")";
    return nullptr;
  }
  // With no display SDL falls back to drivers that show nothing; that is no window for a player,
  // unless someone asked for such a driver on purpose.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(requested && driver == requested)) {
    error = "no display to open a window on";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // With high DPI allowed the drawable can be larger than the window, for example 1600 x 1200
  // pixels for 800 x 600, so the back end works from the drawable size.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                 (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        std::max(1, options.width), std::max(1, options.height), flags);
  if (!window) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  // epoxy gives the version as major * 10 + minor, so 3.3 is 33. It needs a current context, which
  // SDL_GL_CreateContext provides, and the null test before it prevents asking without one.
  if (!context || epoxy_gl_version() < 33) {
    error = std::string("no OpenGL 3.3 core context (") + (context ? "version too old" : SDL_GetError()) + ")";
    if (context) SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GL_MakeCurrent(window, context);
  if (options.vsync) {
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);  // adaptive when offered
  } else {
    SDL_GL_SetSwapInterval(0);
  }
  return std::make_unique<GlBackend>(window, context);
}

}  // namespace engine::detail
