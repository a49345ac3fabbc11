// .x meshes through Assimp: text and binary files give the same data, in the file's own
// coordinates and material order; damaged files are refused, never a crash.
#include "platform/xmesh.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/fixtures/xfile.h"

namespace fs = std::filesystem;

namespace tv {
namespace {

using testing::XBinary;
using testing::XRect;
using testing::XText;

const std::vector<XRect> kRects = {
    {-10, 0, -2, 8, 0, 1, 0, 0, 1, "C:\\Models\\Cab\\SIDE.PNG"},
    {2, 0, 10, 8, -5, 0, 0, 1, 0.5f, "screen.png"},
    {-4, 10, 4, 14, -6, 0, 1, 0, 1, ""},
};

void ExpectCabinetData(const XMesh& m) {
  ASSERT_EQ(m.subsets.size(), 3u);
  EXPECT_EQ(m.Triangles(), 6u);
  EXPECT_EQ(m.subsets[0].material.texture, "C:\\Models\\Cab\\SIDE.PNG");
  EXPECT_EQ(m.subsets[1].material.texture, "screen.png");
  EXPECT_EQ(m.subsets[2].material.texture, "");
  EXPECT_FLOAT_EQ(m.subsets[1].material.diffuse[2], 1);
  EXPECT_FLOAT_EQ(m.subsets[1].material.diffuse[3], 0.5f);
  for (size_t s = 0; s < 3; ++s) {
    const XSubset& sub = m.subsets[s];
    const XRect& q = kRects[s];
    ASSERT_EQ(sub.count, 6u) << s;
    for (uint32_t i = sub.first; i < sub.first + sub.count; i += 3) {
      const XVertex* t[3];
      for (int k = 0; k < 3; ++k) {
        const XVertex& p = m.vertices[m.indices[i + k]];
        t[k] = &p;
        // On the rectangle's corners, in the file's coordinates, with the picture's top row at
        // v 0 and the normal towards -z.
        EXPECT_TRUE(p.x == q.x0 || p.x == q.x1) << s;
        EXPECT_TRUE(p.y == q.y0 || p.y == q.y1) << s;
        EXPECT_FLOAT_EQ(p.z, q.z) << s;
        EXPECT_FLOAT_EQ(p.u, p.x == q.x0 ? 0 : 1) << s;
        EXPECT_FLOAT_EQ(p.v, p.y == q.y1 ? 0 : 1) << s;
        EXPECT_FLOAT_EQ(p.nz, -1) << s;
      }
      // Clockwise seen from -z, as the file winds it.
      const float ax = t[1]->x - t[0]->x, ay = t[1]->y - t[0]->y;
      const float bx = t[2]->x - t[0]->x, by = t[2]->y - t[0]->y;
      EXPECT_LT(ax * by - ay * bx, 0) << s;
    }
  }
}

class XMeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("tv-xmesh-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Write(const std::string& name, const std::string& bytes) {
    testing::WriteFile((dir / name).string(), bytes);
    return (dir / name).string();
  }
  fs::path dir;
};

TEST_F(XMeshTest, TextAndBinaryFilesGiveTheFilesOwnData) {
  for (const auto& [name, bytes] :
       {std::pair{"text.x", XText(kRects)}, std::pair{"binary.x", XBinary(kRects)}}) {
    SCOPED_TRACE(name);
    std::string error;
    auto mesh = LoadXMesh(Write(name, bytes), &error);
    ASSERT_TRUE(mesh) << error;
    ExpectCabinetData(*mesh);
  }
}

TEST_F(XMeshTest, FrameTransformsMoveTheMeshAndMissingNormalsAreMade) {
  const std::string text =
      "xof 0303txt 0032\n"
      "Frame Root {\n FrameTransformMatrix {\n1.0,0.0,0.0,0.0,\n0.0,1.0,0.0,0.0,\n"
      "0.0,0.0,1.0,0.0,\n5.0,6.0,7.0,1.0;;\n }\n"
      " Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;;\n"
      "  MeshMaterialList { 1; 1; 0;; Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; } } }\n}\n";
  auto mesh = ReadXMesh(text.data(), text.size());
  ASSERT_TRUE(mesh);
  ASSERT_EQ(mesh->vertices.size(), 3u);
  EXPECT_FLOAT_EQ(mesh->vertices[0].x, 5);
  EXPECT_FLOAT_EQ(mesh->vertices[0].y, 6);
  EXPECT_FLOAT_EQ(mesh->vertices[0].z, 7);
  // (0,0), (1,0), (0,1) turn anticlockwise seen from -z: a DirectX front face seen from +z, so
  // the made normal points to +z.
  EXPECT_FLOAT_EQ(mesh->vertices[0].nz, 1);
}

TEST_F(XMeshTest, DamagedOrMissingFilesAreRefused) {
  const std::string good = XText(kRects);
  const std::string binary = XBinary(kRects);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"empty", ""},
      {"header only", "xof 0303txt 0032\n"},
      {"not a mesh", "this is not a model"},
      {"truncated text", good.substr(0, good.size() / 2)},
      {"truncated binary", binary.substr(0, binary.size() / 2)},
      {"face beyond the vertices",
       "xof 0303txt 0032\nMesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,9;; }\n"},
#ifndef __SANITIZE_ADDRESS__
      // The library asks for 48 GB and takes the refusal; under AddressSanitizer such a request
      // ends the program instead of failing, so the sanitizer build leaves this one out.
      {"absurd counts", "xof 0303txt 0032\nMesh { 4000000000; 0;0;0;; 1; 3;0,1,2;; }\n"},
#endif
      {"absurd binary list", std::string("xof 0303bin 0032") + "\x01\x00\x04\x00\x00\x00Mesh" +
                                 "\x0a\x00\x06\x00\xff\xff\xff\x7f"},
  };
  for (const auto& [what, bytes] : cases) {
    std::string error;
    EXPECT_FALSE(ReadXMesh(bytes.data(), bytes.size(), &error)) << what;
    EXPECT_FALSE(LoadXMesh(Write("damaged.x", bytes), &error)) << what;
    EXPECT_FALSE(error.empty()) << what;
  }
  std::string error;
  EXPECT_FALSE(LoadXMesh(dir / "missing.x", &error));
  EXPECT_FALSE(error.empty());
}

TEST(XMeshBytes, AMeshComesBackWholeAndDamagedBytesAreRefused) {
  const std::string text = XText(kRects);
  auto mesh = ReadXMesh(text.data(), text.size());
  ASSERT_TRUE(mesh);
  const std::string bytes = EncodeXMesh(*mesh);
  auto back = DecodeXMesh(bytes);
  ASSERT_TRUE(back);
  ExpectCabinetData(*back);
  EXPECT_EQ(EncodeXMesh(*back), bytes);

  // Offsets in the bytes: three counts, the vertices, the indices, then the first subset.
  const size_t indices = 12 + mesh->vertices.size() * sizeof(XVertex);
  const size_t subset = indices + mesh->indices.size() * 4;
  auto with = [&](size_t at, uint32_t value) {
    std::string b = bytes;
    std::memcpy(&b[at], &value, 4);
    return b;
  };
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"empty", ""},
      {"cut short", bytes.substr(0, bytes.size() - 1)},
      {"a byte too many", bytes + "x"},
      {"an index past the vertices", with(indices, static_cast<uint32_t>(mesh->vertices.size()))},
      {"a subset past the indices", with(subset + 44, static_cast<uint32_t>(mesh->indices.size()))},
      {"a vast subset count", with(8, 0x7fffffff)},
      {"a vast vertex count", with(0, 0x7fffffff)},
      {"a texture name past the end", with(subset + 52, 0x7fffffff)},
  };
  for (const auto& [what, b] : cases) EXPECT_FALSE(DecodeXMesh(b)) << what;
}

}  // namespace
}  // namespace tv
