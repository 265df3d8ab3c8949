/*
 * Carries out drawing requests as OpenGL calls: textures, programs, buffers, vertex arrays and
 * framebuffers are created under GL names, and draws then refer to those names. `_state` mirrors
 * what GL was last told, and DoDraw and ApplyState compare a draw with it so that unchanged state
 * costs no GL call. Code that changes GL behind the mirror has to correct the entry or reset it. A
 * frame runs DoBeginFrame, then passes holding draws, then DoEndFrame, and both ends of the frame
 * forget the mirror. `_framebuffer` remembers the current pass's target so that work done in
 * mid-pass can bind it again.
 */
#include "Render/GlRenderer.h"

#include <algorithm>
#include <string>

#include <epoxy/gl.h>

#include "Base/Exceptions.h"

namespace platform::render {
namespace {

GLenum InternalFormat(TextureFormat f) { return f == TextureFormat::R8 ? GL_R8 : GL_RGBA8; }
// The layout of the caller's pixels, which Allocate and DoUpdateTexture pair with unsigned bytes:
// one byte per texel for R8, four for the rest.
GLenum PixelFormat(TextureFormat f) { return f == TextureFormat::R8 ? GL_RED : GL_RGBA; }

void SetFilter(const TextureDesc& desc) {
    GLint mag = desc.filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    // Only the shrinking filter may name mipmaps; GL rejects a mipmap mode for magnification, so
    // `mag` stays plain.
    GLint min = desc.mipmaps ? (desc.filter == TextureFilter::Nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR)
                             : mag;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Allocate(const TextureDesc& desc, const void* pixels) {
    // Rows are tightly packed. With GL's default alignment of 4, an R8 picture 5 texels wide would
    // be read with 8 bytes per row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(InternalFormat(desc.format)), desc.width, desc.height, 0,
                 PixelFormat(desc.format), GL_UNSIGNED_BYTE, pixels);
    // Null pixels only reserve storage with undefined contents, so there is nothing to shrink yet;
    // a mipmapped texture gets its smaller levels with the first DoUpdateTexture.
    if (desc.mipmaps && pixels) glGenerateMipmap(GL_TEXTURE_2D);
}

// The driver's log of a shader or program object.
template <typename GetIv, typename GetLog>
std::string InfoLog(GLuint object, GetIv getIv, GetLog getLog) {
    GLint length = 0;
    getIv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminating zero and is 0 when there is no log; at least one byte
    // keeps the buffer a valid empty string.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    getLog(object, length, nullptr, log.data());
    // Going through the C string cuts the result at the first zero, so the terminator does not end
    // up inside the exception's message.
    return log.c_str();
}

// Returns a compiled shader that the caller must delete. On failure the log is read first, because
// deleting the shader discards it, and then an Exception carries the log out.
GLuint Compile(GLenum stage, const std::string& source, const std::string& name) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::string log = InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(shader);
        throw Exception("Shader '" + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                        ") does not compile: " + log);
    }
    return shader;
}

GLenum AttributeGlType(AttributeType t) {
    switch (t) {
    case AttributeType::Float: return GL_FLOAT;
    case AttributeType::UByte: return GL_UNSIGNED_BYTE;
    case AttributeType::UShort: return GL_UNSIGNED_SHORT;
    case AttributeType::Int: return GL_INT;
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new type is left out.
    return GL_FLOAT;
}

GLenum PrimitiveGl(Primitive p) {
    switch (p) {
    case Primitive::Triangles: return GL_TRIANGLES;
    case Primitive::TriangleStrip: return GL_TRIANGLE_STRIP;
    case Primitive::Lines: return GL_LINES;
    case Primitive::Points: return GL_POINTS;
    }
    return GL_TRIANGLES;
}

void SetEnabled(GLenum cap, bool on) {
    if (on) glEnable(cap);
    else glDisable(cap);
}

} // namespace

GlRenderer::GlRenderer() {
    // Lets vertex shaders set the size of points through gl_PointSize; without it GL uses one
    // fixed size for Primitive::Points.
    glEnable(GL_PROGRAM_POINT_SIZE);
    InvalidateState();
}

// Called here and not left to a base destructor: while this body runs, virtual calls still reach
// this class's overrides, and the GL context has to be current for them.
GlRenderer::~GlRenderer() { Detach(); }

// Forgets the mirror. The modes go back to -1, meaning unknown, so the next ApplyState sends them
// again; program, vertex array and textures go back to 0, so the next draw that uses a real name
// binds it.
void GlRenderer::InvalidateState() { _state = State{}; }

std::uint32_t GlRenderer::DoCreateTexture(const TextureDesc& desc, const void* pixels) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    SetFilter(desc);
    Allocate(desc, pixels);
    _state.textures[0] = 0;
    glActiveTexture(GL_TEXTURE0);
    return id;
}

// Unit 0 is selected first because a draw may have left another unit active. Its mirror entry is
// then cleared, so the next draw with a texture there binds it again. Mipmaps are rebuilt from
// level 0, since an upload changes that level alone.
void GlRenderer::DoUpdateTexture(Texture& texture, const IntRect& region, const void* pixels) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.id());
    _state.textures[0] = 0;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, region.x, region.y, region.width, region.height,
                    PixelFormat(texture.desc().format), GL_UNSIGNED_BYTE, pixels);
    if (texture.desc().mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

// Gives the same GL name new storage from the texture's current description. Filters and wrapping
// belong to the texture object, so they survive and are not set again.
void GlRenderer::DoReallocateTexture(Texture& texture, const void* pixels) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.id());
    _state.textures[0] = 0;
    Allocate(texture.desc(), pixels);
}

std::uint32_t GlRenderer::DoCreateProgram(ShaderProgram& program) {
    GLuint vs = Compile(GL_VERTEX_SHADER, program.vertexSource(), program.name());
    GLuint fs = 0;
    try {
        fs = Compile(GL_FRAGMENT_SHADER, program.fragmentSource(), program.name());
    } catch (...) {
        // The vertex shader already exists when the fragment shader fails, and nothing else would
        // delete it.
        glDeleteShader(vs);
        throw;
    }
    GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    // Deleting an attached shader only marks it: GL frees it together with the program, so
    // deleting the program is enough from here on, also when linking fails.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string log = InfoLog(id, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(id);
        throw Exception("Shader '" + program.name() + "' does not link: " + log);
    }
    // glUniform1i acts on the current program, so it has to be in use before the samplers are
    // given their units.
    glUseProgram(id);
    _state.program = id;
    for (auto& u : UniformsOf(program)) {
        // The location is -1 for a uniform the linker removed. Samplers are marked clean even
        // then, so DoDraw does not send their unit again unless they are changed.
        u.location = glGetUniformLocation(id, u.name.c_str());
        if (u.type == UniformType::Sampler && u.location >= 0) glUniform1i(u.location, u.samplerUnit);
        if (u.type == UniformType::Sampler) MarkClean(u);
    }
    return id;
}

std::uint32_t GlRenderer::DoCreateBuffer(GpuBuffer&) {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return id;
}

// Writes `bytes` from the start of the buffer, allocating new storage first when it grows or is a
// stream. Growth keeps the GL name, so vertex arrays that refer to the buffer stay valid.
void GlRenderer::DoUploadBuffer(GpuBuffer& buffer, const void* data, std::size_t bytes, bool grow) {
    GLenum target = buffer.kind() == BufferKind::Index ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
    GLenum usage = buffer.usage() == BufferUsage::Static    ? GL_STATIC_DRAW
                   : buffer.usage() == BufferUsage::Dynamic ? GL_DYNAMIC_DRAW
                                                            : GL_STREAM_DRAW;
    // Index buffers bind to the vertex array; keep the current one out of it.
    if (target == GL_ELEMENT_ARRAY_BUFFER) {
        glBindVertexArray(0);
        _state.vertexArray = 0;
    }
    glBindBuffer(target, buffer.id());
    if (grow || buffer.usage() == BufferUsage::Stream) {
        // Orphaning: the driver may hand out fresh storage while the last frame still reads the old.
        glBufferData(target, static_cast<GLsizeiptr>(Capacity(buffer)), nullptr, usage);
    }
    // Zero bytes still allow the allocation above, without reading `data`.
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Records the layout in a GL vertex array, which remembers for each attribute the buffer bound to
// GL_ARRAY_BUFFER at the moment of the pointer call. The buffers therefore need their names before
// this runs.
std::uint32_t GlRenderer::DoCreateVertexArray(VertexArray& vertices) {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    glBindVertexArray(id);
    _state.vertexArray = id;
    for (const auto& a : vertices.layout().attributes) {
        glBindBuffer(GL_ARRAY_BUFFER, a.buffer->id());
        auto location = static_cast<GLuint>(a.location);
        glEnableVertexAttribArray(location);
        const void* offset = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(a.offset));
        if (a.type == AttributeType::Int)
            glVertexAttribIPointer(location, a.components, GL_INT, a.stride, offset);
        else
            glVertexAttribPointer(location, a.components, AttributeGlType(a.type), a.normalized ? GL_TRUE : GL_FALSE,
                                  a.stride, offset);
        // 0 advances the attribute per vertex; 1 advances it once per instance.
        glVertexAttribDivisor(location, static_cast<GLuint>(a.divisor));
    }
    // The index buffer binding is part of the vertex array, so it must be made while the array is
    // bound; unbinding the array afterwards protects it from later index uploads.
    if (vertices.layout().indices) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, vertices.layout().indices->id());
    glBindVertexArray(0);
    _state.vertexArray = 0;
    return id;
}

// Attaches the target's existing color texture and, if asked for, a new depth and stencil buffer.
// `depthId` is written only on success and is 0 without depth; on failure both new names are
// deleted before the throw.
std::uint32_t GlRenderer::DoCreateRenderTarget(RenderTarget& target, std::uint32_t& depthId) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color()->id(), 0);
    GLuint rbo = 0;
    if (target.desc().depth) {
        glGenRenderbuffers(1, &rbo);
        glBindRenderbuffer(GL_RENDERBUFFER, rbo);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, target.width(), target.height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rbo);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Goes back to the current pass's framebuffer before the status is judged, so both the success
    // and the failure path leave the binding as it was.
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        if (rbo) glDeleteRenderbuffers(1, &rbo);
        glDeleteFramebuffers(1, &fbo);
        throw Exception("Render target " + std::to_string(target.width()) + "x" + std::to_string(target.height()) +
                        " is not complete");
    }
    depthId = rbo;
    return fbo;
}

// Resizes the storage behind the names already attached, so the framebuffer need not be rebuilt.
// The sizes are read from the target and its color texture, which must hold the new values by now;
// the old picture is lost.
void GlRenderer::DoResizeRenderTarget(RenderTarget& target) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, target.color()->id());
    _state.textures[0] = 0;
    Allocate(target.color()->desc(), nullptr);
    if (DepthId(target)) {
        glBindRenderbuffer(GL_RENDERBUFFER, DepthId(target));
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, target.width(), target.height());
    }
}

void GlRenderer::DoBeginFrame(int, int height) {
    _screenHeight = height;
    // Others (the backend, tools) may have touched GL between frames.
    InvalidateState();
}

void GlRenderer::DoBeginPass(const PassDesc& pass, const IntRect& viewport) {
    _framebuffer = pass.target ? pass.target->id() : 0;
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    GLbitfield clear = 0;
    if (pass.clearColor) {
        glClearColor(pass.color.r, pass.color.g, pass.color.b, pass.color.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (pass.clearDepth) {
        // glClear obeys the write masks, so a preceding draw that turned depth or stencil writes
        // off would make the clear do nothing. Both mirror entries become unknown because the
        // masks no longer match the last modes.
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        glClearDepth(1.0);
        glClearStencil(0);
        clear |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        _state.depth = -1;
        _state.stencil = -1;
    }
    if (clear) {
        // The scissor box also limits glClear; left on, only the last clipped area would be
        // cleared.
        glDisable(GL_SCISSOR_TEST);
        _state.scissor = -1;
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClear(clear);
    }
}

// Sends only the groups of state that differ from the mirror. Each group sets everything it
// depends on, so modes can follow one another in any order.
void GlRenderer::ApplyState(const DrawCall& call) {
    int blend = static_cast<int>(call.blend);
    if (blend != _state.blend) {
        _state.blend = blend;
        SetEnabled(GL_BLEND, call.blend != BlendMode::Opaque);
        switch (call.blend) {
        case BlendMode::Opaque: break;
        case BlendMode::Alpha:
            // Alpha has its own factors so that coverage adds up in a render target: 0.5 drawn
            // over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where the color factors would give 0.25 +
            // 0.25 = 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::PremultipliedAlpha: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendMode::Additive: glBlendFunc(GL_SRC_ALPHA, GL_ONE); break;
        }
    }
    int depth = static_cast<int>(call.depth);
    if (depth != _state.depth) {
        _state.depth = depth;
        SetEnabled(GL_DEPTH_TEST, call.depth != DepthMode::Off);
        // Equal depth passes, so a surface drawn again at the same depth is not rejected.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(call.depth == DepthMode::TestAndWrite ? GL_TRUE : GL_FALSE);
    }
    int cull = static_cast<int>(call.cull);
    if (cull != _state.cull) {
        _state.cull = cull;
        SetEnabled(GL_CULL_FACE, call.cull != CullMode::None);
        if (call.cull != CullMode::None) glCullFace(call.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    int scissor = call.scissorEnabled ? 1 : 0;
    if (scissor != _state.scissor) {
        _state.scissor = scissor;
        SetEnabled(GL_SCISSOR_TEST, call.scissorEnabled);
    }
    // The box is compared only while clipping is on; GL keeps it while clipping is off, so the
    // mirror stays right. Negative sizes, which GL refuses, become 0 and clip everything.
    if (call.scissorEnabled && !(call.scissor == _state.scissorRect)) {
        _state.scissorRect = call.scissor;
        glScissor(call.scissor.x, call.scissor.y, std::max(call.scissor.width, 0), std::max(call.scissor.height, 0));
    }
    int stencil = static_cast<int>(call.stencil);
    // A new reference value needs glStencilFunc again even when the mode is the same.
    if (stencil != _state.stencil || call.stencilRef != _state.stencilRef) {
        _state.stencil = stencil;
        _state.stencilRef = call.stencilRef;
        switch (call.stencil) {
        case StencilMode::Off:
            glDisable(GL_STENCIL_TEST);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            break;
        // Draws a mask: each fragment that passes the depth test stores the reference value, and
        // the closed color mask keeps the shape itself invisible.
        case StencilMode::Write:
            glEnable(GL_STENCIL_TEST);
            glStencilMask(0xFF);
            glStencilFunc(GL_ALWAYS, call.stencilRef, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            break;
        // Draws only where the stored value equals the reference; the zero write mask leaves the
        // stencil as it is for the draws that follow.
        case StencilMode::Test:
            glEnable(GL_STENCIL_TEST);
            glStencilMask(0x00);
            glStencilFunc(GL_EQUAL, call.stencilRef, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            break;
        }
    }
}

void GlRenderer::DoDraw(const DrawCall& call) {
    ShaderProgram& program = *call.program;
    if (_state.program != program.id()) {
        glUseProgram(program.id());
        _state.program = program.id();
    }
    for (auto& u : UniformsOf(program)) {
        if (!u.dirty) continue;
        // Cleaned before the location check, so a uniform the linker removed is not looked at
        // again in later draws. GL keeps uniform values per program, so clean ones survive a
        // switch to another program and back.
        MarkClean(u);
        if (u.location < 0) continue;
        const float* v = u.value.data();
        switch (u.type) {
        case UniformType::Float: glUniform1fv(u.location, u.count, v); break;
        case UniformType::Vec2: glUniform2fv(u.location, u.count, v); break;
        case UniformType::Vec3: glUniform3fv(u.location, u.count, v); break;
        case UniformType::Vec4: glUniform4fv(u.location, u.count, v); break;
        case UniformType::Int:
        // Values are held as floats, so integers are exact up to 16777216; only the first one is
        // sent.
        case UniformType::Sampler: glUniform1i(u.location, static_cast<GLint>(v[0])); break;
        case UniformType::Mat3: glUniformMatrix3fv(u.location, u.count, GL_FALSE, v); break;
        case UniformType::Mat4: glUniformMatrix4fv(u.location, u.count, GL_FALSE, v); break;
        }
    }
    for (int unit = 0; unit < MaxTextureUnits; ++unit) {
        std::uint32_t id = call.textures[static_cast<std::size_t>(unit)] ? call.textures[static_cast<std::size_t>(unit)]->id() : 0;
        if (id == _state.textures[unit]) continue;
        _state.textures[unit] = id;
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, id);
    }
    std::uint32_t vao = call.vertices ? call.vertices->id() : 0;
    if (vao != _state.vertexArray) {
        glBindVertexArray(vao);
        _state.vertexArray = vao;
    }
    ApplyState(call);
    GLenum mode = PrimitiveGl(call.primitive);
    if (call.indexed) {
        bool wide = call.vertices && call.vertices->layout().indexType == IndexType::UInt;
        GLenum type = wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
        // GL wants a byte offset into the index buffer: first = 6 becomes 12 with 16-bit indices
        // and 24 with 32-bit ones.
        const void* offset =
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(call.first) * (wide ? 4u : 2u));
        if (call.instances > 1) glDrawElementsInstanced(mode, call.count, type, offset, call.instances);
        else glDrawElements(mode, call.count, type, offset);
    } else {
        if (call.instances > 1) glDrawArraysInstanced(mode, call.first, call.count, call.instances);
        else glDrawArrays(mode, call.first, call.count);
    }
}

void GlRenderer::DoEndPass() {}

void GlRenderer::DoEndFrame() {
    // Leave GL as the backend expects it: the screen bound, no scissor or stencil.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _framebuffer = 0;
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Unbound so that index buffers bound outside this class do not change the last vertex array.
    glBindVertexArray(0);
    InvalidateState();
}

CapturedFrame GlRenderer::DoReadPixels(const RenderTarget* target) {
    glFinish();
    CapturedFrame frame;
    frame.Width = target ? target->width() : this->frame().width;
    frame.Height = target ? target->height() : this->frame().height;
    // An empty size gives an empty frame before any framebuffer is touched.
    if (frame.Width <= 0 || frame.Height <= 0) return {};
    const auto w = static_cast<std::size_t>(frame.Width), h = static_cast<std::size_t>(frame.Height);
    std::vector<std::uint8_t> pixels(w * h * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, target ? target->id() : 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The screen is read from the back buffer, so this has to happen before the swap, after which
    // its contents are not guaranteed.
    if (!target) glReadBuffer(GL_BACK);
    glReadPixels(0, 0, frame.Width, frame.Height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    // GL rows run bottom-up; pictures top-down.
    frame.Pixels.resize(pixels.size());
    const std::size_t row = w * 4;
    // With h = 3, picture row 0 comes from GL row 2, row 1 from row 1 and row 2 from row 0.
    for (std::size_t y = 0; y < h; ++y)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row * (h - 1 - y)), row,
                    frame.Pixels.begin() + static_cast<std::ptrdiff_t>(row * y));
    return frame;
}

void GlRenderer::DoRelease(int kind, std::uint32_t id, std::uint32_t extraId) {
    GLuint name = id;
    switch (static_cast<Kind>(kind)) {
    case Kind::Texture:
        glDeleteTextures(1, &name);
        // GL may hand a deleted name out again. Left in the mirror, it would make a new texture
        // with that name look bound already; the marker matches no name in use and forces a bind.
        // Vertex arrays and programs below do the same.
        for (auto& t : _state.textures)
            if (t == id) t = 0xFFFFFFFFu;
        break;
    case Kind::Buffer: glDeleteBuffers(1, &name); break;
    case Kind::VertexArray:
        glDeleteVertexArrays(1, &name);
        if (_state.vertexArray == id) _state.vertexArray = 0xFFFFFFFFu;
        break;
    case Kind::RenderTarget: {
        glDeleteFramebuffers(1, &name);
        GLuint depth = extraId;
        if (depth) glDeleteRenderbuffers(1, &depth);
        break;
    }
    case Kind::Program:
        glDeleteProgram(name);
        if (_state.program == id) _state.program = 0xFFFFFFFFu;
        break;
    }
}

} // namespace platform::render
