/*
 * Declines every argument list, so the front end always starts normally.
 */
#include "frontend/core/batch_mode.h"

namespace tv {

std::optional<int> RunBatchMode(int argc, char** argv) { return std::nullopt; }

}  // namespace tv
