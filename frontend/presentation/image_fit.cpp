/*
 * Computes aspect-kept, centred picture rectangles and applies them to picture files whose header
 * size can be read.
 */
#include "frontend/presentation/image_fit.h"

#include <cmath>
#include <system_error>

#include "platform/image_info.h"

namespace tv {

Rect FitRect(int32_t width, int32_t height, const Rect& box) {
  const double W = box.width;
  const double H = box.height;
  // A picture without height would divide by zero: it fits as nothing.
  const double aspect = (width > 0 && height > 0) ? static_cast<double>(width) / height : 0.0;
  double fw = 0;
  double fh = 0;
  if (H > 0 && W > 0) {
    // In a box wider than the picture the height fills; otherwise the width fills. Example: a 4:3
    // picture in a 1600 x 600 box gives 800 x 600 at left offset 400.
    if (W / H > aspect) {
      fw = aspect * H;
      fh = H;
    } else {
      fw = W;
      fh = W / aspect;
    }
  }
  Rect r;
  r.width = static_cast<int32_t>(std::lround(fw));
  r.height = static_cast<int32_t>(std::lround(fh));
  r.left = static_cast<int32_t>(std::lround(box.left + (W - fw) / 2));
  r.top = static_cast<int32_t>(std::lround(box.top + (H - fh) / 2));
  return r;
}

std::string FitPicture(const std::filesystem::path& file, Rect& image, const Rect& box) {
  if (file.empty()) return "";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return "";
  std::optional<ImageSize> size;
  // A failed header read returns before image is touched; only a read that succeeds without a size
  // reaches the unknown-format branch.
  if (!TryReadImageSize(file, size)) return "";
  if (!size) {
    // Unknown format: the picture keeps no width and is not drawn.
    image = FitRect(0, 0, box);
    return "";
  }
  image = FitRect(size->width, size->height, box);
  // A fitted rectangle without area returns "" even though image has already been updated.
  if (image.width <= 0 || image.height <= 0) return "";
  return file.string();
}

}  // namespace tv
