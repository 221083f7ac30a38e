/*
 * Renders an editor into an EGL pbuffer on Mesa's surfaceless platform and reads it back as RGBA
 * pixels or a PNG. The constructor sets up the display, config, context and a 1x1 pbuffer, then
 * creates the GL renderer; IsValid is true only if that last step succeeded. Each DrawFrame first
 * resizes the pbuffer to the editor's pixel size at the requested scale and then draws. ReadImage
 * reads whatever that buffer holds, so it returns the most recent frame.
 */
#include "platform/graphics/OffscreenSurface.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <stb/stb_image_write.h>

#include "platform/graphics/GlRenderer.h"
#include "platform/graphics/IGraphics.h"

namespace iplug {

// Members keep their EGL_NO_* defaults when a setup step fails, and the destructor uses them to
// skip teardown of anything never made.
struct OffscreenSurface::Context
{
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLConfig config = nullptr;
  EGLContext context = EGL_NO_CONTEXT;
  EGLSurface surface = EGL_NO_SURFACE;
  int width = 0;
  int height = 0;
  std::unique_ptr<GlRenderer> renderer;

  ~Context()
  {
    if (display == EGL_NO_DISPLAY)
      return;
    if (context != EGL_NO_CONTEXT)
    {
      // The renderer is destroyed while its context is current, because its GL objects belong to
      // that context.
      MakeCurrent();
      renderer.reset();
      // The context is released before it is destroyed.
      eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      eglDestroyContext(display, context);
    }
    if (surface != EGL_NO_SURFACE)
      eglDestroySurface(display, surface);
  }

  bool MakeCurrent() const
  {
    // If the pbuffer can't be bound, the second call makes the context current with no surface at
    // all.
    return eglMakeCurrent(display, surface, surface, context) == EGL_TRUE ||
           eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_TRUE;
  }

  // The buffer is remade whenever the frame's size changes.
  bool UseSize(int pixelWidth, int pixelHeight)
  {
    // The same size reuses the existing pbuffer; only the context is made current again.
    if (surface != EGL_NO_SURFACE && width == pixelWidth && height == pixelHeight)
      return MakeCurrent();
    if (surface != EGL_NO_SURFACE)
    {
      // The pbuffer is unbound before it is destroyed, so it is never destroyed while current.
      eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context);
      eglDestroySurface(display, surface);
    }
    const EGLint attributes[] = {EGL_WIDTH, pixelWidth, EGL_HEIGHT, pixelHeight, EGL_NONE};
    surface = eglCreatePbufferSurface(display, config, attributes);
    // On failure surface is EGL_NO_SURFACE again, so the next call tries to create it anew.
    if (surface == EGL_NO_SURFACE)
      return false;
    // The size is recorded only after the pbuffer exists, so width and height always match the
    // live buffer.
    width = pixelWidth;
    height = pixelHeight;
    return eglMakeCurrent(display, surface, surface, context) == EGL_TRUE;
  }
};

namespace {

void* LoadEglProc(const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }

} // namespace

OffscreenSurface::OffscreenSurface() : mContext(std::make_unique<Context>())
{
  Context& c = *mContext;
  // The surfaceless platform needs no X or Wayland server.
  c.display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (c.display == EGL_NO_DISPLAY || !eglInitialize(c.display, nullptr, nullptr) || !eglBindAPI(EGL_OPENGL_API))
  {
    // Clearing display makes the destructor skip all teardown.
    c.display = EGL_NO_DISPLAY;
    return;
  }
  // Asks for a pbuffer-capable desktop OpenGL config with 8 bits per channel, alpha included.
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                     EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                     EGL_NONE};
  EGLint count = 0;
  // Only the first matching config is taken.
  if (!eglChooseConfig(c.display, configAttributes, &c.config, 1, &count) || count < 1)
    return;
  c.context = eglCreateContext(c.display, c.config, EGL_NO_CONTEXT, nullptr);
  // A 1x1 pbuffer lets the context be made current before the renderer loads its GL functions;
  // DrawFrame resizes it later.
  if (c.context == EGL_NO_CONTEXT || !c.UseSize(1, 1))
    return;
  c.renderer = std::make_unique<GlRenderer>(&LoadEglProc);
  // Without a working renderer IsValid is false, and every later draw or read returns early.
  if (!c.renderer->IsValid())
    c.renderer.reset();
}

OffscreenSurface::~OffscreenSurface() = default;

bool OffscreenSurface::IsValid() const { return mContext->renderer != nullptr; }

bool OffscreenSurface::DrawFrame(IGraphics& graphics, float drawScale)
{
  Context& c = *mContext;
  // The pbuffer follows the editor's pixel size at this scale. Drawing at one scale and then
  // another recreates it whenever the size differs.
  if (!c.renderer || !c.UseSize(graphics.PixelWidth(drawScale), graphics.PixelHeight(drawScale)))
    return false;
  c.renderer->BeginFrame(c.width, c.height, drawScale);
  graphics.Draw(*c.renderer);
  // Finish completes the frame before returning, so a following ReadImage sees every draw call.
  c.renderer->Finish();
  return true;
}

bool OffscreenSurface::DrawFrameIfChanged(IGraphics& graphics, float drawScale)
{
  // When ProcessFrame returns false, nothing is drawn and the buffer keeps the previous frame.
  if (!graphics.ProcessFrame())
    return false;
  return DrawFrame(graphics, drawScale);
}

RgbaImage OffscreenSurface::ReadImage() const
{
  RgbaImage image;
  Context& c = *mContext;
  // Returns a 0x0 image with no pixels when there is no renderer or no context can be made
  // current; WritePngFile rejects that image.
  if (!c.renderer || !c.MakeCurrent())
    return image;
  // The size is the last pbuffer's, which is 1x1 before any frame has been drawn.
  image.width = c.width;
  image.height = c.height;
  c.renderer->ReadPixels(c.width, c.height, image.pixels);
  return image;
}

bool OffscreenSurface::WritePng(const std::string& path) const { return WritePngFile(path, ReadImage()); }

bool WritePngFile(const std::string& path, const RgbaImage& image)
{
  // An empty image is rejected before any file is opened.
  if (image.width <= 0 || image.height <= 0)
    return false;
  // The data has 4 channels with a row stride of width * 4 (a 100-pixel-wide image has 400-byte
  // rows); stbi_write_png returns 0 on failure.
  return stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) != 0;
}

} // namespace iplug
