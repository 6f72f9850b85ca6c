/*
 * Checks shaders, materials, per-renderer overrides and textures, mostly through how they treat
 * bad input: a fallback or an unchanged value, plus a single log line. Shaders declare typed
 * properties, materials and overrides are checked against those types, and global values last as
 * long as the renderer. The texture tests feed Decode with stored files and with PNG bytes
 * assembled here, then save and load real images. A log capture sees only what is logged during
 * its lifetime, so where it is created matters.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <utility>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "tests/support/TestData.h"

namespace engine {
namespace {

using testing::RenderFixture;

TEST(Shader, MissingShaderGivesTheErrorShaderWithOneLogLinePerName) {
  RenderFixture s;
  LogCapture log;
  auto a = Material::Create("Missing/Nowhere");
  auto b = Material::Create("Missing/Nowhere");
  // A name with parent-folder parts ends like any unknown name, with the error shader and a log
  // line.
  auto c = Material::Create("../../etc/passwd");
  EXPECT_TRUE(a->shader()->isError());
  EXPECT_TRUE(b->shader()->isError());
  EXPECT_TRUE(c->shader()->isError());
  // Two materials asked for this name, but the failure is reported once.
  EXPECT_EQ(log.Count("Shader 'Missing/Nowhere' not found"), 1);
  EXPECT_EQ(log.Count("Shader '../../etc/passwd' not found"), 1);
}

TEST(Shader, ReadsRenderStateAndDeclaredPropertiesFromTheFile) {
  RenderFixture s;
  ShaderPtr glass = Shader::Find("Unlit/Transparent");
  ASSERT_FALSE(glass->isError());
  EXPECT_EQ(glass->renderQueue(), renderqueue::kTransparent);
  EXPECT_EQ(glass->blend(), BlendMode::Alpha);
  EXPECT_FALSE(glass->depthWrite());
  EXPECT_EQ(glass->cull(), CullMode::Off);
  ShaderValueType t;
  // t has no value until a lookup succeeds, so the test stops here on failure rather than read it.
  ASSERT_TRUE(glass->FindProperty("_MainTex", t));
  EXPECT_EQ(t, ShaderValueType::Texture);
  ShaderPtr lit = Shader::Find("Lit");
  EXPECT_EQ(lit->renderQueue(), renderqueue::kGeometry);
  EXPECT_EQ(lit->DefaultValue("_Highlight").vector, Vec4(0));
  EXPECT_EQ(lit->DefaultValue("_Color").vector, Vec4(1));
  EXPECT_FALSE(lit->FindProperty("_ObjectToWorld", t));  // engine matrices are not properties
  // Nor the other values the engine sets per draw, which a property's default would overwrite.
  auto own = std::make_shared<Shader>("Test/EngineValues", "uniform vec3 _WorldSpaceCameraPos;\nuniform vec4 _Time;\n"
                                                           "uniform vec4 _ScreenParams;\nuniform vec4 _Tint;\n");
  EXPECT_FALSE(own->FindProperty("_WorldSpaceCameraPos", t));
  EXPECT_FALSE(own->FindProperty("_Time", t));
  EXPECT_FALSE(own->FindProperty("_ScreenParams", t));
  EXPECT_TRUE(own->FindProperty("_Tint", t));
}

TEST(Shader, IncludeLinesTakeInAnotherShaderFileAndAMissingOneIsTheErrorShader) {
  RenderFixture s;
  LogCapture log;
  ShaderPtr shared = Shader::Find("Test/UsesShared");
  ASSERT_FALSE(shared->isError());
  ShaderValueType t;
  ASSERT_TRUE(shared->FindProperty("_SharedTint", t));  // declared in the include
  EXPECT_EQ(shared->DefaultValue("_SharedTint").vector, Vec4(0, 1, 0, 1));
  // The included text becomes part of the pass source itself, not just of the property table.
  EXPECT_NE(shared->passes()[0].source.find("vec4 Tinted()"), std::string::npos);
  EXPECT_TRUE(Shader::Find("Test/MissingInclude")->isError());
  // Asked for a second time to show that the missing include is not logged again.
  Shader::Find("Test/MissingInclude");
  EXPECT_EQ(log.Count("Shader 'Test/MissingInclude' cannot be read: its include \"Test/Nowhere\" is missing"), 1)
      << log.Joined();
}

TEST(Shader, PassesShareTheCommonPartAndOverrideItsState) {
  RenderFixture s;
  ShaderPtr outline = Shader::Find("Test/StencilOutline");
  // The first pass writes 1 to the stencil and no colour; the second draws colour only where the
  // stencil differs from its reference. Together they leave a rim around the shape.
  ASSERT_EQ(outline->passes().size(), 2u);
  const RenderState& mark = outline->passes()[0].state;
  const RenderState& rim = outline->passes()[1].state;
  EXPECT_FALSE(mark.colorWrite);
  EXPECT_EQ(mark.stencilCompare, StencilCompare::Always);
  EXPECT_EQ(mark.stencilPass, StencilOp::Replace);
  EXPECT_EQ(mark.stencilRef, 1);
  EXPECT_TRUE(rim.colorWrite);
  EXPECT_EQ(rim.stencilCompare, StencilCompare::NotEqual);
  EXPECT_FALSE(mark.depthWrite);  // from the shared part
  EXPECT_FALSE(rim.depthWrite);
  ShaderValueType t;
  EXPECT_TRUE(outline->FindProperty("_OutWidth", t));
  EXPECT_NE(outline->passes()[1].source.find("uniform vec4 _ColorOut"), std::string::npos);
  // A shader that does not split itself into passes still has one, so callers can loop over
  // passes() without a special case.
  EXPECT_EQ(Shader::Find("Unlit")->passes().size(), 1u);
}

TEST(Material, PropertyOfTheWrongTypeIsIgnoredWithOneLogLine) {
  RenderFixture s;
  auto m = Material::Create("Unlit");
  m->SetColor("_Color", Vec4(1, 0, 0, 1));
  // Created after the valid SetColor, so it counts only what the three wrong calls below log.
  LogCapture log;
  // Three mismatches by three routes, a float twice and a texture once: the colour stays red, and
  // they share one log line.
  EXPECT_FALSE(m->Set("_Color", ShaderValue::Float(3)));
  m->SetFloat("_Color", 4);
  m->SetTexture("_Color", Texture::White());
  EXPECT_EQ(m->GetColor("_Color"), Vec4(1, 0, 0, 1));
  EXPECT_EQ(log.Count("property '_Color' is a colour in shader 'Unlit'"), 1);
  // A vector fits a vec4 as well as a colour; an undeclared name is kept for later shaders.
  EXPECT_TRUE(m->Set("_Color", ShaderValue::Vector(Vec4(0, 1, 0, 1))));
  EXPECT_TRUE(m->Set("_NotInThisShader", ShaderValue::Int(2)));
  EXPECT_EQ(m->GetInt("_NotInThisShader"), 2);
}

TEST(Renderer, OverrideSettersChangeOnePropertyAndKeepTheOthers) {
  RenderFixture s;
  s.AddCamera();
  MeshRenderer* r = s.AddBox("Part", Vec3(0), Material::Create("Lit"));
  r->SetOverrideColor("_ColorOut", Vec4(1));
  r->SetOverrideFloat("_OutWidth", 1.5f);
  r->SetOverrideInt("_UseScale", 1);
  r->SetOverrideColor("_Highlight", Vec4(0, 1, 0, 1));
  r->SetOverrideColor("_Highlight", Vec4(1, 0, 0, 1));
  // Five calls but four names: the second _Highlight replaces the first instead of adding an
  // entry.
  ASSERT_EQ(r->overrides().size(), 4u);
  EXPECT_EQ(r->overrides().Find("_Highlight")->vector, Vec4(1, 0, 0, 1));
  EXPECT_EQ(r->overrides().Find("_OutWidth")->number, 1.5f);
  LogCapture log;
  // A refused value returns false and leaves the earlier override in place rather than clearing
  // it.
  EXPECT_FALSE(r->SetOverride("_Highlight", ShaderValue::Float(2)));
  EXPECT_EQ(r->overrides().Find("_Highlight")->vector, Vec4(1, 0, 0, 1));
  EXPECT_EQ(log.Count("'_Highlight' is a colour"), 1);
}

TEST(Renderer, MaterialIsTheRenderersOwnCopyAndSharedMaterialsStayShared) {
  RenderFixture s;
  auto shared = RenderFixture::Unlit(Vec4(1));
  MeshRenderer* a = s.AddBox("A", Vec3(0), shared);
  MeshRenderer* b = s.AddBox("B", Vec3(0), shared);
  // The first call to material() makes the copy and later calls return the same one. Turning it
  // blue must leave the shared material white, and B still on it.
  MaterialPtr own = a->material();
  own->SetColor("_Color", Vec4(0, 0, 1, 1));
  EXPECT_EQ(a->material(), own);  // made once
  EXPECT_EQ(shared->GetColor("_Color"), Vec4(1));
  EXPECT_EQ(b->sharedMaterial(), shared);
}

TEST(Shader, GlobalValuesPersistUntilOverwrittenAndClearWhenTheRendererStops) {
  {
    // The inner scope ends the fixture before the last check, since the globals are cleared when
    // the renderer stops.
    RenderFixture s;
    Shader::SetGlobalColor("TopColorSkybox", Vec4(0.5f));
    Shader::SetGlobalVector("UpSkybox", Vec4(0, 1, 0, 0));
    Shader::SetGlobalFloat("ExpSkybox", 2);
    s.runner().Step(3);
    EXPECT_EQ(Shader::GetGlobalColor("TopColorSkybox"), Vec4(0.5f));
    Shader::SetGlobalFloat("ExpSkybox", 3);
    EXPECT_EQ(Shader::GetGlobalFloat("ExpSkybox"), 3);
  }
  EXPECT_TRUE(Shader::globals().empty());
}

TEST(Texture, MissingOrMalformedFileLoadsAsNoneWithOneLogLine) {
  std::string junk = TEST_OUTPUT_DIR "/junk.png";
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before Load reads it.
  std::ofstream(junk) << "not a png";
  LogCapture log;
  EXPECT_EQ(Texture::Load(TEST_OUTPUT_DIR "/missing.png"), nullptr);
  EXPECT_EQ(Texture::Load(junk), nullptr);
  EXPECT_EQ(log.Count("missing.png"), 1);
  EXPECT_EQ(log.Count("junk.png"), 1);
}

// A PNG's bytes with the given header size and image data length; nothing past the chunk list
// is checked before the size, so the data need not decompress.
std::vector<uint8_t> PngBytes(uint32_t width, uint32_t height, uint32_t idatLength, bool withEnd = true) {
  // The eight signature bytes that open a PNG file.
  std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // PNG stores numbers with the high byte first: 8193 becomes 00 00 20 01.
  auto be32 = [&](uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
  };
  // A chunk is its length, a four-letter type, the data and a CRC. The length counts the data
  // alone, so a chunk takes 12 bytes more than it says.
  auto chunk = [&](const char* type, std::vector<uint8_t> data) {
    be32(static_cast<uint32_t>(data.size()));
    b.insert(b.end(), type, type + 4);
    b.insert(b.end(), data.begin(), data.end());
    be32(0);  // CRC, not read
  };
  std::vector<uint8_t> ihdr;
  for (uint32_t v : {width, height})
    for (int s = 24; s >= 0; s -= 8) ihdr.push_back(static_cast<uint8_t>(v >> s));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
  chunk("IHDR", ihdr);
  chunk("IDAT", std::vector<uint8_t>(idatLength, 0x78));
  if (withEnd) chunk("IEND", {});
  return b;
}

// A chunk whose type is line breaks, and whose length runs past the file: the line naming it
// must stay one line.
std::vector<uint8_t> OddChunkType() {
  // The odd chunk starts at byte 61: 8 for the signature, 25 for IHDR (12 + 13) and 28 for IDAT
  // (12 + 16). The expected message names this offset.
  std::vector<uint8_t> b = PngBytes(4, 4, 16, false);
  // The length is 0xFFFFFFFF and the type is 0D 0A 1A 0A. Both are wrong, and the expected message
  // is about the type, so the type has to be checked before the length.
  b.insert(b.end(), {0xff, 0xff, 0xff, 0xff, '\r', '\n', 0x1a, '\n', 0, 0, 0, 0});
  return b;
}

TEST(Texture, OnlyAPngWithinItsFileAndTheSizeCapReachesTheDecoder) {
  auto file = [](const char* name) {
    std::string bytes = ReadTestData(std::string("hostile/") + name);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
  };
  struct Case {
    std::string name;
    std::vector<uint8_t> bytes;
    // The bracketed reason expected in the log line. It pins down which check refused the file,
    // not merely that one did.
    const char* why;
  };
  // 8193 is one past the cap. The 8192 x 8192 case is within it, but would unpack to 268,435,456
  // bytes of RGBA, far more than 64 bytes of deflate data can hold, so it is refused on the header
  // alone.
  const Case cases[] = {
      {"png-pgm-zero-size.bin", file("png-pgm-zero-size.bin"), "(not a PNG file)"},
      {"png-tga-42577x12415.bin", file("png-tga-42577x12415.bin"), "(not a PNG file)"},
      {"png-jpeg-huffman-oob.bin", file("png-jpeg-huffman-oob.bin"), "(not a PNG file)"},
      {"png-idat-null-memcpy.bin", file("png-idat-null-memcpy.bin"), "(empty IDAT chunk)"},
      {"png-idat-2gb-realloc.bin", file("png-idat-2gb-realloc.bin"), "(IDAT chunk of 1192036906 bytes runs past the end of the file)"},
      {"empty.png", {}, "(empty file)"},
      {"zero-width.png", PngBytes(0, 4, 16), "(zero size 0 x 4)"},
      {"too-wide.png", PngBytes(8193, 1, 64), "(size 8193 x 1 exceeds the cap of 8192 x 8192)"},
      {"lying-size.png", PngBytes(8192, 8192, 64), "(size 8192 x 8192 needs more than the 64 bytes of image data in the file)"},
      {"no-end.png", PngBytes(4, 4, 16, false), "(no IEND chunk)"},
      {"odd-chunk-type.png", OddChunkType(), "(chunk type 0x0D0A1A0A at byte 61 is not four letters)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so that the count of one line is per file.
    LogCapture log;
    EXPECT_EQ(Texture::Decode(c.bytes, c.name), nullptr);
    ASSERT_EQ(log.lines().size(), 1u) << log.Joined();
    // Bytes from the file must not break the log line, which is why the odd chunk type is expected
    // in hex.
    EXPECT_EQ(log.lines()[0].second.find('\n'), std::string::npos);
    EXPECT_EQ(log.Count("Texture '" + c.name + "': not a readable PNG image " + c.why + "; loaded as none"), 1) << log.Joined();
  }
}

TEST(Texture, PngsAsLargeAsTheCapOnOneSideDecode) {
  // A side equal to the cap must pass, the counterpart of the 8193 case above. Both directions are
  // tried, since width and height are separate limits.
  for (auto [w, h] : {std::pair{Texture::kMaxDecodedSize, 1}, std::pair{1, Texture::kMaxDecodedSize}}) {
    Texture t(w, h, "Strip");
    // The last pixel of the strip is marked, so a decode that stopped short or mixed up the sides
    // would show.
    t.SetPixel(w - 1, h - 1, Vec4(0, 1, 0, 1));
    std::string path = TEST_OUTPUT_DIR "/strip.png";
    ASSERT_TRUE(t.SavePng(path));
    LogCapture log;
    TexturePtr back = Texture::Load(path);
    ASSERT_TRUE(back) << log.Joined();
    EXPECT_EQ(back->width(), w);
    EXPECT_EQ(back->GetPixel(w - 1, h - 1), Vec4(0, 1, 0, 1));
  }
}

TEST(Texture, PngRoundTripKeepsPixelsBottomUp) {
  Texture t(3, 2, "Pattern");
  // Row 0 is the bottom row here, while a PNG stores its top row first, so saving and loading must
  // each flip the rows.
  t.SetPixel(0, 0, Vec4(1, 0, 0, 1));  // bottom-left
  t.SetPixel(2, 1, Vec4(0, 0, 1, 0.5f));
  std::string path = TEST_OUTPUT_DIR "/pattern.png";
  ASSERT_TRUE(t.SavePng(path));
  TexturePtr back = Texture::Load(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), 3);
  // Compares the whole buffer, so the pixels never set and the half-transparent one must come back
  // unchanged too.
  EXPECT_EQ(back->pixels(), t.pixels());
}

}  // namespace
}  // namespace engine
