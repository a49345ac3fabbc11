/*
 * Hit-tests a point against the form's visible labels, with left and top edges inclusive and right
 * and bottom exclusive.
 */
#include "frontend/presentation/form_view.h"

namespace tv {

int FormView::LabelAt(int32_t x, int32_t y) const {
  for (size_t i = 0; i < labels.size(); ++i) {
    const Rect& r = labels[i].rect;
    if (labels[i].visible && x >= r.left && x < r.right() && y >= r.top && y < r.bottom())
      return static_cast<int>(i);
  }
  return -1;
}

}  // namespace tv
