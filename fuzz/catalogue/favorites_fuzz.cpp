// lists/favorites.lst: read as the front end reads it at start, saved, and read again. The second
// reading must give the same entries as the first (a save never changes what the list holds).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frontend/core/favorites.h"
#include "fuzz/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tv::fuzz::ScratchFolder folder;
  folder.Put("lists/favorites.lst", std::string_view(reinterpret_cast<const char*>(data), size));
  tv::CatalogueLists lists;
  lists.N = 40;
  lists.Dimension(1);
  lists.FavoriteDir = 0;
  tv::LoadFavList(lists, 0);
  if (lists.Count(0) > lists.N) std::abort();
  if (!tv::SaveFavs(lists)) std::abort();
  tv::LoadFavList(lists, 1);
  if (lists.Count(0) != lists.Count(1)) std::abort();
  for (int64_t e = 0; e < lists.Count(0); ++e)
    if (!(lists.Entry(0, e) == lists.Entry(1, e))) std::abort();
  return 0;
}
