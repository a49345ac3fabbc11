// The texture cache's bounds: count and bytes, least recently used first, and never a texture the
// frame being drawn has used.
#include "frontend/renderer/texture_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tv {
namespace {

TexturePtr Picture(int w, int h) {
  return std::make_shared<Texture>(0, w, h);  // no GL name: nothing to delete
}

TEST(TextureCache, DropsTheLeastRecentlyUsedBeyondItsBytesButNothingOfTheFrame) {
  TextureCache cache(100, 3 * 4096);  // three 32 x 32 pictures
  cache.BeginFrame();
  for (const char* key : {"a", "b", "c"}) cache.Add(key, Picture(32, 32), false);
  cache.BeginFrame();
  ASSERT_NE(cache.Find("a"), nullptr);  // a is used again: b is now the oldest
  cache.Add("d", Picture(32, 32), false);
  EXPECT_EQ(cache.Find("b"), nullptr);
  EXPECT_NE(cache.Find("c"), nullptr);
  EXPECT_EQ(cache.Bytes(), 3u * 4096);

  // One frame that needs more than the bound keeps all it uses until the next frame.
  cache.BeginFrame();
  for (const char* key : {"e", "f", "g", "h"}) cache.Add(key, Picture(32, 32), false);
  EXPECT_EQ(cache.Count(), 4u);
  cache.BeginFrame();
  cache.Add("i", Picture(16, 16), true);  // 1 KB and a third for the mip chain
  EXPECT_EQ(cache.Bytes(), 2u * 4096 + 1024 + 341);

  // A failed load is remembered and costs nothing; the count bound holds too.
  TextureCache few(2, 1 << 20);
  few.Add("missing", nullptr, false);
  ASSERT_NE(few.Find("missing"), nullptr);
  EXPECT_EQ(*few.Find("missing"), nullptr);
  few.BeginFrame();
  few.Add("x", Picture(8, 8), false);
  few.Add("y", Picture(8, 8), false);
  EXPECT_EQ(few.Count(), 2u);
  EXPECT_EQ(few.Find("missing"), nullptr);
  few.Clear();
  EXPECT_EQ(few.Bytes(), 0u);
}

}  // namespace
}  // namespace tv
