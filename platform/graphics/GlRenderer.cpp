/*
 * Draws images, text, rounded rectangles and triangles with one OpenGL 2 shader program, which the
 * constructor builds. Each draw sets the fragment shader's mode and a premultiplied colour through
 * UseMode, then sends interleaved pixel positions and texture coordinates through DrawVertices.
 * BeginFrame must run before any drawing in a frame. It sets the viewport, blending, program and
 * attribute arrays, and frees textures whose image data is gone and atlases the last frame did not
 * use. Frame textures and glyph atlases are made on first use and kept in maps, keyed by image id
 * and by font and size. Every draw does nothing when the program failed to build.
 */
#include "platform/graphics/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/Font.h"

namespace iplug {

namespace {

// Maps pixel positions (origin top left, y down) to clip space: with a 200 x 100 view, pixel (0,
// 0) goes to (-1, 1) and (200, 100) to (1, -1). The pixel position is also passed on, for the
// distance tests in the fragment shader.
const char* const kVertexShader = R"(#version 110
attribute vec2 aPosition;
attribute vec2 aTexCoord;
uniform vec2 uViewSize;
varying vec2 vTexCoord;
varying vec2 vPixel;
void main()
{
  vTexCoord = aTexCoord;
  vPixel = aPosition;
  gl_Position = vec4(aPosition.x / uViewSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uViewSize.y * 2.0, 0.0, 1.0);
}
)";

// Colours are premultiplied. Shapes take their coverage from the distance of
// the pixel centre to their edge, in pixels.
const char* const kFragmentShader = R"(#version 110
uniform int uMode;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec4 uRect;
uniform float uRadius;
uniform float uStrokeWidth;
uniform vec3 uEdge0;
uniform vec3 uEdge1;
uniform vec3 uEdge2;
varying vec2 vTexCoord;
varying vec2 vPixel;
float RoundRectDistance()
{
  vec2 q = abs(vPixel - uRect.xy) - (uRect.zw - vec2(uRadius));
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uRadius;
}
void main()
{
  if (uMode == 0)
    gl_FragColor = texture2D(uTexture, vTexCoord) * uColor.a;
  else if (uMode == 1)
    gl_FragColor = uColor * texture2D(uTexture, vTexCoord).a;
  else if (uMode == 2)
    gl_FragColor = uColor * clamp(0.5 - RoundRectDistance(), 0.0, 1.0);
  else if (uMode == 3)
    gl_FragColor = uColor * clamp(0.5 * uStrokeWidth + 0.5 - abs(RoundRectDistance()), 0.0, 1.0);
  else
  {
    vec3 p = vec3(vPixel, 1.0);
    float d = min(min(dot(uEdge0, p), dot(uEdge1, p)), dot(uEdge2, p));
    gl_FragColor = uColor * clamp(0.5 + d, 0.0, 1.0);
  }
}
)";

// These locations are bound before linking in the constructor, enabled in BeginFrame and fed in
// DrawVertices; all three places must agree.
constexpr GLuint kPositionAttribute = 0;
constexpr GLuint kTexCoordAttribute = 1;
// Each vertex is x, y, s, t.
constexpr int kFloatsPerVertex = 4;
// An atlas side starts at 256 and doubles up to this limit, so there are at most five tries: 256,
// 512, 1024, 2048 and 4096.
constexpr int kAtlasStartSize = 256;
constexpr int kAtlasMaxSize = 4096;

// Two triangles, (top-left, top-right, bottom-right) and (top-left, bottom-right, bottom-left):
// six vertices and 24 floats, because DrawVertices draws GL_TRIANGLES.
void AppendQuad(std::vector<float>& vertices, float left, float top, float right, float bottom, float s0, float t0,
                float s1, float t1)
{
  const float quad[] = {left, top, s0, t0, right, top, s1, t0, right, bottom, s1, t1,
                        left, top, s0, t0, right, bottom, s1, t1, left, bottom, s0, t1};
  vertices.insert(vertices.end(), std::begin(quad), std::end(quad));
}

// The next mipmap level: each texel the mean of the 2 x 2 texels above it
// (the last row or column repeated where a size is odd).
std::vector<uint8_t> HalveImage(const std::vector<uint8_t>& source, int width, int height, int& halfWidth,
                                int& halfHeight)
{
  // The max keeps a side of 1 at 1, so a 1 x 4 level becomes 1 x 2. The min clamps below then read
  // the single column twice.
  halfWidth = std::max(1, width / 2);
  halfHeight = std::max(1, height / 2);
  std::vector<uint8_t> half(static_cast<size_t>(halfWidth) * static_cast<size_t>(halfHeight) * 4);
  for (int y = 0; y < halfHeight; ++y)
  {
    const int y0 = std::min(2 * y, height - 1);
    const int y1 = std::min(2 * y + 1, height - 1);
    for (int x = 0; x < halfWidth; ++x)
    {
      const int x0 = std::min(2 * x, width - 1);
      const int x1 = std::min(2 * x + 1, width - 1);
      for (int c = 0; c < 4; ++c)
      {
        const auto at = [&](int px, int py) {
          return static_cast<unsigned>(source[(static_cast<size_t>(py) * static_cast<size_t>(width) +
                                               static_cast<size_t>(px)) * 4 + static_cast<size_t>(c)]);
        };
        // The sum is at most 1020. Adding 2 rounds the mean to nearest: 10 + 11 + 11 + 11 = 43,
        // and (43 + 2) / 4 = 11.
        const unsigned sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
        half[(static_cast<size_t>(y) * static_cast<size_t>(halfWidth) + static_cast<size_t>(x)) * 4 +
             static_cast<size_t>(c)] = static_cast<uint8_t>((sum + 2) / 4);
      }
    }
  }
  return half;
}

} // namespace

// An alpha texture with its square size, and the packing records for each character that
// stbtt_GetPackedQuad reads. lastUsed holds the frame of the last lookup, which
// DeleteUnusedAtlases compares.
struct GlRenderer::GlyphAtlas
{
  GLuint texture = 0;
  int width = 0;
  int height = 0;
  stbtt_packedchar chars[Font::kCharCount] = {};
  long lastUsed = 0;
};

// Any failure returns early and leaves mProgram at 0. IsValid and every drawing method test that
// value.
GlRenderer::GlRenderer(GlProcLoader loader)
{
  if (!loader || !gl.Load(loader))
    return;

  // Returns 0 for a shader that did not compile, after deleting it.
  const auto compile = [this](GLenum type, const char* source) {
    const GLuint shader = gl.glCreateShader(type);
    gl.glShaderSource(shader, 1, &source, nullptr);
    gl.glCompileShader(shader);
    GLint compiled = GL_FALSE;
    gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled)
      return shader;
    gl.glDeleteShader(shader);
    return GLuint(0);
  };

  const GLuint vertexShader = compile(GL_VERTEX_SHADER, kVertexShader);
  const GLuint fragmentShader = compile(GL_FRAGMENT_SHADER, kFragmentShader);
  // If only one shader compiled, it is deleted too, so no shader object is left behind.
  if (!vertexShader || !fragmentShader)
  {
    if (vertexShader)
      gl.glDeleteShader(vertexShader);
    if (fragmentShader)
      gl.glDeleteShader(fragmentShader);
    return;
  }
  const GLuint program = gl.glCreateProgram();
  gl.glAttachShader(program, vertexShader);
  gl.glAttachShader(program, fragmentShader);
  // Attribute bindings take effect when the program links, so they must come before glLinkProgram.
  gl.glBindAttribLocation(program, kPositionAttribute, "aPosition");
  gl.glBindAttribLocation(program, kTexCoordAttribute, "aTexCoord");
  gl.glLinkProgram(program);
  // Attached shaders may be deleted now. GL keeps them alive while the program holds them.
  gl.glDeleteShader(vertexShader);
  gl.glDeleteShader(fragmentShader);
  GLint linked = GL_FALSE;
  gl.glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked)
  {
    gl.glDeleteProgram(program);
    return;
  }

  mProgram = program;
  // Looked up once. The glUniform calls ignore a location of -1.
  mModeLocation = gl.glGetUniformLocation(program, "uMode");
  mViewSizeLocation = gl.glGetUniformLocation(program, "uViewSize");
  mTextureLocation = gl.glGetUniformLocation(program, "uTexture");
  mColorLocation = gl.glGetUniformLocation(program, "uColor");
  mRectLocation = gl.glGetUniformLocation(program, "uRect");
  mRadiusLocation = gl.glGetUniformLocation(program, "uRadius");
  mStrokeWidthLocation = gl.glGetUniformLocation(program, "uStrokeWidth");
  mEdgeLocations[0] = gl.glGetUniformLocation(program, "uEdge0");
  mEdgeLocations[1] = gl.glGetUniformLocation(program, "uEdge1");
  mEdgeLocations[2] = gl.glGetUniformLocation(program, "uEdge2");
}

// Runs only when the program built, because otherwise the GL functions may never have loaded.
// Frame slots still at 0 were never made, so they are skipped.
GlRenderer::~GlRenderer()
{
  if (!mProgram)
    return;
  for (auto& [key, strip] : mStrips)
  {
    for (GLuint texture : strip.frames)
    {
      if (texture)
        gl.glDeleteTextures(1, &texture);
    }
  }
  for (auto& [key, atlas] : mAtlases)
    gl.glDeleteTextures(1, &atlas->texture);
  gl.glDeleteProgram(mProgram);
}

void GlRenderer::BeginFrame(int pixelWidth, int pixelHeight, float drawScale)
{
  if (!mProgram)
    return;
  mScale = drawScale;
  // The frame counter that atlas eviction compares against.
  ++mFrame;

  // Textures of images nobody holds any more, and atlases the last frame did
  // not use, go.
  for (auto it = mStrips.begin(); it != mStrips.end();)
  {
    // expired() means no IBitmap holds this image's data any more, so its frame textures can never
    // be asked for again.
    if (it->second.data.expired())
    {
      for (GLuint texture : it->second.frames)
      {
        if (texture)
          gl.glDeleteTextures(1, &texture);
      }
      it = mStrips.erase(it);
    }
    else
    {
      ++it;
    }
  }
  DeleteUnusedAtlases();

  gl.glViewport(0, 0, pixelWidth, pixelHeight);
  // Transparent black is the premultiplied empty colour.
  gl.glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  gl.glClear(GL_COLOR_BUFFER_BIT);
  gl.glDisable(GL_DEPTH_TEST);
  gl.glEnable(GL_BLEND);
  // This blend suits premultiplied colour. Red at half alpha, (0.5, 0, 0, 0.5), over opaque white
  // gives red 0.5 + 1 x 0.5 = 1 and green 0 + 0.5 = 0.5.
  gl.glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl.glUseProgram(mProgram);
  gl.glUniform2f(mViewSizeLocation, static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
  // The sampler reads unit 0, and every later texture bind goes to that unit.
  gl.glUniform1i(mTextureLocation, 0);
  gl.glActiveTexture(GL_TEXTURE0);
  gl.glEnableVertexAttribArray(kPositionAttribute);
  gl.glEnableVertexAttribArray(kTexCoordAttribute);
}

// Runs right after the counter is raised. In frame 10, atlases last used in frame 9 stay and those
// from frame 8 or earlier are deleted.
void GlRenderer::DeleteUnusedAtlases()
{
  for (auto it = mAtlases.begin(); it != mAtlases.end();)
  {
    if (it->second->lastUsed < mFrame - 1)
    {
      gl.glDeleteTextures(1, &it->second->texture);
      it = mAtlases.erase(it);
    }
    else
    {
      ++it;
    }
  }
}

void GlRenderer::Finish()
{
  if (mProgram)
    gl.glFinish();
}

// Without a program the result is all zeros. GL returns rows bottom-first, so they are flipped,
// and the colour is un-premultiplied.
void GlRenderer::ReadPixels(int pixelWidth, int pixelHeight, std::vector<uint8_t>& pixels)
{
  const size_t rowBytes = static_cast<size_t>(pixelWidth) * 4;
  pixels.assign(rowBytes * static_cast<size_t>(pixelHeight), 0);
  if (!mProgram)
    return;
  std::vector<uint8_t> bottomUp(pixels.size());
  gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
  gl.glReadPixels(0, 0, pixelWidth, pixelHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  for (int y = 0; y < pixelHeight; ++y)
  {
    const uint8_t* source = bottomUp.data() + static_cast<size_t>(pixelHeight - 1 - y) * rowBytes;
    uint8_t* row = pixels.data() + static_cast<size_t>(y) * rowBytes;
    for (size_t i = 0; i < rowBytes; i += 4)
    {
      const unsigned alpha = source[i + 3];
      for (size_t c = 0; c < 3; ++c)
        row[i + c] = alpha ? static_cast<uint8_t>(std::min(255u, (source[i + c] * 255u + alpha / 2) / alpha)) : 0;
      row[i + 3] = static_cast<uint8_t>(alpha);
    }
  }
}

void GlRenderer::UseMode(Mode mode, const IColor& color)
{
  // Premultiplies: R 255 with A 128 becomes about 0.502 for both red and alpha.
  const float alpha = static_cast<float>(color.A) / 255.0f;
  gl.glUniform1i(mModeLocation, mode);
  gl.glUniform4f(mColorLocation, static_cast<float>(color.R) / 255.0f * alpha,
                 static_cast<float>(color.G) / 255.0f * alpha, static_cast<float>(color.B) / 255.0f * alpha, alpha);
}

void GlRenderer::DrawVertices(const std::vector<float>& vertices)
{
  // Client-side arrays with a 16-byte stride; the texture coordinates start two floats in. GL
  // reads them during glDrawArrays, so the vector must outlive this call.
  gl.glVertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, kFloatsPerVertex * sizeof(float),
                           vertices.data());
  gl.glVertexAttribPointer(kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, kFloatsPerVertex * sizeof(float),
                           vertices.data() + 2);
  gl.glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / kFloatsPerVertex));
}

void GlRenderer::DrawRect(float left, float top, float right, float bottom)
{
  std::vector<float> vertices;
  // The texture coordinates span 0..1 over the quad. The shape modes ignore them.
  AppendQuad(vertices, left, top, right, bottom, 0.0f, 0.0f, 1.0f, 1.0f);
  DrawVertices(vertices);
}

// The key includes the frame count and the stacking, so one image split two ways gets separate
// textures. The caller must pass a valid bitmap and a frame in [0, N - 1], as DrawBitmap ensures.
GLuint GlRenderer::FrameTexture(const IBitmap& bitmap, int frame)
{
  const BitmapData* data = bitmap.GetData();
  StripTextures& strip = mStrips[{data->id, bitmap.N(), bitmap.GetFramesAreHorizontal()}];
  if (strip.frames.empty())
  {
    strip.data = bitmap.GetSharedData();
    strip.frames.assign(static_cast<size_t>(bitmap.N()), 0);
  }
  GLuint& texture = strip.frames[static_cast<size_t>(frame)];
  if (texture)
    return texture;

  const int width = bitmap.FramePixelWidth();
  const int height = bitmap.FramePixelHeight();
  // In a horizontal strip of 32-pixel frames, frame 2 starts at x = 64.
  const int left = bitmap.GetFramesAreHorizontal() ? frame * width : 0;
  const int top = bitmap.GetFramesAreHorizontal() ? 0 : frame * height;
  std::vector<uint8_t> level(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (int y = 0; y < height; ++y)
  {
    const uint8_t* source = data->pixels.data() +
                            (static_cast<size_t>(top + y) * static_cast<size_t>(data->width) + static_cast<size_t>(left)) * 4;
    std::copy(source, source + static_cast<size_t>(width) * 4, level.begin() + static_cast<ptrdiff_t>(y) * width * 4);
  }

  gl.glGenTextures(1, &texture);
  gl.glBindTexture(GL_TEXTURE_2D, texture);
  gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // A mipmapped minifying filter needs every level down to 1 x 1, or the texture is incomplete.
  // The loop below uploads them all: 64 x 16 gives 7 levels, the last ones being 4 x 1, 2 x 1 and
  // 1 x 1.
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  int levelWidth = width;
  int levelHeight = height;
  for (int levelIndex = 0;; ++levelIndex)
  {
    gl.glTexImage2D(GL_TEXTURE_2D, levelIndex, GL_RGBA, levelWidth, levelHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                    level.data());
    if (levelWidth == 1 && levelHeight == 1)
      break;
    int halfWidth, halfHeight;
    level = HalveImage(level, levelWidth, levelHeight, halfWidth, halfHeight);
    levelWidth = halfWidth;
    levelHeight = halfHeight;
  }
  return texture;
}

void GlRenderer::DrawBitmap(const IBitmap& bitmap, int frame, float x, float y)
{
  if (!mProgram || !bitmap.IsValid() || bitmap.FramePixelWidth() <= 0 || bitmap.FramePixelHeight() <= 0)
    return;
  frame = std::clamp(frame, 0, bitmap.N() - 1);
  // The point size is the pixel size over the stored scale: a 96-pixel frame at scale 2 is 48
  // points, which is 72 pixels at a draw scale of 1.5.
  const float width = static_cast<float>(bitmap.FramePixelWidth()) / static_cast<float>(bitmap.GetScale());
  const float height = static_cast<float>(bitmap.FramePixelHeight()) / static_cast<float>(bitmap.GetScale());
  gl.glBindTexture(GL_TEXTURE_2D, FrameTexture(bitmap, frame));
  // White has alpha 1, so the image is sampled unchanged.
  UseMode(kImage, COLOR_WHITE);
  DrawRect(x * mScale, y * mScale, (x + width) * mScale, (y + height) * mScale);
}

// Sends the centre and half extents in pixels. The radius is clamped to the smaller half extent: a
// 40 x 20 box asking for radius 30 gets 10, which gives a pill shape.
void GlRenderer::SetRoundRect(const IRECT& bounds, float radius)
{
  const float halfWidth = 0.5f * bounds.W() * mScale;
  const float halfHeight = 0.5f * bounds.H() * mScale;
  gl.glUniform4f(mRectLocation, bounds.MW() * mScale, bounds.MH() * mScale, halfWidth, halfHeight);
  gl.glUniform1f(mRadiusLocation, std::clamp(radius * mScale, 0.0f, std::min(halfWidth, halfHeight)));
}

void GlRenderer::FillRoundRect(const IColor& color, const IRECT& bounds, float radius)
{
  if (!mProgram || bounds.Empty())
    return;
  UseMode(kFillRoundRect, color);
  SetRoundRect(bounds, radius);
  // The quad grows by one pixel on each side, so the antialiased fringe, which fades to zero half
  // a pixel outside the edge, is not cut off.
  DrawRect(bounds.L * mScale - 1.0f, bounds.T * mScale - 1.0f, bounds.R * mScale + 1.0f, bounds.B * mScale + 1.0f);
}

void GlRenderer::StrokeRoundRect(const IColor& color, const IRECT& bounds, float radius, float thickness)
{
  if (!mProgram || bounds.Empty())
    return;
  const float width = thickness * mScale;
  // The shader's coverage 0.5 x width + 0.5 - |d| reaches zero at half the width plus half a pixel
  // outside the edge. The margin adds a pixel beyond half the width to cover it. Thickness 2 at
  // scale 1 gives a margin of 2.
  const float margin = 0.5f * width + 1.0f;
  UseMode(kStrokeRoundRect, color);
  SetRoundRect(bounds, radius);
  gl.glUniform1f(mStrokeWidthLocation, width);
  DrawRect(bounds.L * mScale - margin, bounds.T * mScale - margin, bounds.R * mScale + margin,
           bounds.B * mScale + margin);
}

void GlRenderer::FillTriangle(const IColor& color, float x1, float y1, float x2, float y2, float x3, float y3)
{
  if (!mProgram)
    return;
  const float xs[3] = {x1 * mScale, x2 * mScale, x3 * mScale};
  const float ys[3] = {y1 * mScale, y2 * mScale, y3 * mScale};
  // Twice the signed area. A value of 0 (collinear or repeated points) draws nothing. A nonzero
  // area also means no edge has zero length, so the divisions below are defined.
  const float area = (xs[1] - xs[0]) * (ys[2] - ys[0]) - (ys[1] - ys[0]) * (xs[2] - xs[0]);
  if (area == 0.0f)
    return;
  // Flipping by the winding keeps "inside" positive for both clockwise and anticlockwise
  // triangles.
  const float orientation = area > 0.0f ? 1.0f : -1.0f;

  UseMode(kTriangle, color);
  // Each edge as a line whose value at a point is the signed distance, positive inside.
  for (int i = 0; i < 3; ++i)
  {
    const int j = (i + 1) % 3;
    const float ex = xs[j] - xs[i];
    const float ey = ys[j] - ys[i];
    const float length = std::sqrt(ex * ex + ey * ey);
    // For (0,0), (10,0), (0,10) the area is 100. Edge 0 gives a = 0, b = 1, c = 0, so its value is
    // y, which is positive inside. The shader takes the minimum over the three edges.
    const float a = -ey / length * orientation;
    const float b = ex / length * orientation;
    gl.glUniform3f(mEdgeLocations[i], a, b, -(a * xs[i] + b * ys[i]));
  }
  // The bounding box grows by one pixel for the antialiased fringe.
  DrawRect(*std::min_element(xs, xs + 3) - 1.0f, *std::min_element(ys, ys + 3) - 1.0f,
           *std::max_element(xs, xs + 3) + 1.0f, *std::max_element(ys, ys + 3) + 1.0f);
}

GlRenderer::GlyphAtlas* GlRenderer::Atlas(const Font& font, float pixelSize)
{
  // Sizes are keyed in sixteenths of a pixel: 13.5 becomes 216. Sizes that round to the same key
  // share the atlas made at the first of them.
  const int sizeKey = static_cast<int>(std::lround(pixelSize * 16.0f));
  std::unique_ptr<GlyphAtlas>& atlas = mAtlases[{font.Id(), sizeKey}];
  if (atlas)
  {
    atlas->lastUsed = mFrame;
    return atlas.get();
  }

  auto made = std::make_unique<GlyphAtlas>();
  std::vector<unsigned char> pixels;
  // Tries larger squares until the whole character range fits. Null is returned if PackBegin fails
  // or nothing up to 4096 fits.
  for (int size = kAtlasStartSize; size <= kAtlasMaxSize; size *= 2)
  {
    pixels.assign(static_cast<size_t>(size) * static_cast<size_t>(size), 0);
    stbtt_pack_context context;
    // A stride of 0 means rows are tightly packed. A padding of 1 keeps linear filtering from
    // bleeding in neighbouring glyphs.
    if (!stbtt_PackBegin(&context, pixels.data(), size, size, 0, 1, nullptr))
      return nullptr;
    const bool packed =
      stbtt_PackFontRange(&context, font.Data(), 0, pixelSize, Font::kFirstChar, Font::kCharCount, made->chars) != 0;
    stbtt_PackEnd(&context);
    if (packed)
    {
      made->width = size;
      made->height = size;
      break;
    }
  }
  if (made->width == 0)
    return nullptr;

  gl.glGenTextures(1, &made->texture);
  gl.glBindTexture(GL_TEXTURE_2D, made->texture);
  gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A single-channel alpha texture; kGlyphs mode reads its .a as coverage.
  gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, made->width, made->height, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                  pixels.data());
  made->lastUsed = mFrame;
  atlas = std::move(made);
  return atlas.get();
}

void GlRenderer::DrawText(const Font& font, float size, const IColor& color, const char* text, float x, float y)
{
  if (!mProgram || !text)
    return;
  // Glyphs are rasterised at the final pixel size, not scaled afterwards.
  GlyphAtlas* atlas = Atlas(font, size * mScale);
  if (!atlas)
    return;
  std::vector<float> vertices;
  float penX = x * mScale;
  float penY = y * mScale;
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c)
  {
    // Characters outside the packed range are skipped and do not move the pen.
    if (*c < Font::kFirstChar || *c >= Font::kFirstChar + Font::kCharCount)
      continue;
    stbtt_aligned_quad quad;
    // Advances penX by the glyph's advance; y is the baseline. The last argument snaps each quad
    // to whole pixels.
    stbtt_GetPackedQuad(atlas->chars, atlas->width, atlas->height, *c - Font::kFirstChar, &penX, &penY, &quad, 1);
    AppendQuad(vertices, quad.x0, quad.y0, quad.x1, quad.y1, quad.s0, quad.t0, quad.s1, quad.t1);
  }
  if (vertices.empty())
    return;
  gl.glBindTexture(GL_TEXTURE_2D, atlas->texture);
  UseMode(kGlyphs, color);
  // All glyphs go out in one draw call with the atlas bound.
  DrawVertices(vertices);
}

} // namespace iplug
