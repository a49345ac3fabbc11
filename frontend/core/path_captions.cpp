#include "frontend/core/path_captions.h"

#include "shared/text.h"

namespace tv {
namespace {

// A plain whole number (optional sign, digits, blanks around): the field tokens of a template.
bool WholeNumber(std::string_view tok, int& out) {
  std::string_view t = TrimView(tok);
  if (t.empty() || t.size() > 6) return false;
  size_t i = 0;
  bool neg = false;
  if (t[0] == '-' || t[0] == '+') {
    neg = t[0] == '-';
    i = 1;
  }
  if (i == t.size()) return false;
  int v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    v = v * 10 + (t[i] - '0');
  }
  out = neg ? -v : v;
  return true;
}

}  // namespace

std::string BuildPathCaption(std::string_view tmpl, const std::function<std::string(int)>& field,
                             std::string_view dirCaption) {
  std::string marked = ReplaceAll(ReplaceAll(tmpl, "#", "^#^"), "%", "^%^");
  std::string out;
  for (std::string_view tok : SplitView(marked, '^')) {
    int n = 0;
    if (tok == "%") {
      out += ' ';
    } else if (tok == "#") {
      out += "\r\n";
    } else if (WholeNumber(tok, n) && n == -1) {
      out += dirCaption;
    } else if (WholeNumber(tok, n) && n >= 0 && n <= 13) {
      if (field) out += field(n);
    } else {
      // Other numbers are literal text, as any other token.
      out += tok;
    }
  }
  if (out.starts_with("\r\n")) out.erase(0, 2);
  if (out.ends_with("\r\n")) out.erase(out.size() - 2);
  return out;
}

int NextPathIndex(int currentDir, int lastDir) {
  return currentDir + 1 > lastDir ? 0 : currentDir + 1;
}

int PrevPathIndex(int currentDir, int lastDir) {
  return currentDir - 1 < 0 ? lastDir : currentDir - 1;
}

int PathTimerInterval(const std::vector<std::string>& pathCycles, int pathInterval) {
  return pathCycles.size() == 1 ? 1 : pathInterval;
}

PathCaptionTick NextPathCaption(PathCaptionState& st, const std::vector<std::string>& pathCycles,
                                bool autoPathOn, bool noCaptionsOn, bool pathVisible,
                                const std::function<std::string(int)>& field,
                                std::string_view dirCaption) {
  PathCaptionTick tick;
  if (!pathVisible) {
    tick.stopTimer = true;
    return tick;
  }
  if (autoPathOn && noCaptionsOn) {
    if (st.CaptionIndex == 0) {
      tick.caption = std::string(dirCaption);
      st.CaptionIndex = 1;
    } else {
      tick.caption = field ? field(1) : std::string();
      st.CaptionIndex = 0;
    }
    return tick;
  }
  if (pathCycles.empty()) {
    st.CaptionIndex = 0;
    return tick;
  }
  if (st.CaptionIndex < 0 || st.CaptionIndex >= static_cast<int>(pathCycles.size())) {
    st.CaptionIndex = 0;
  }
  tick.caption = BuildPathCaption(pathCycles[st.CaptionIndex], field, dirCaption);
  st.CaptionIndex = static_cast<int16_t>(st.CaptionIndex + 1);
  if (st.CaptionIndex >= static_cast<int>(pathCycles.size())) st.CaptionIndex = 0;
  return tick;
}

}  // namespace tv
