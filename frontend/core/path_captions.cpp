/*
 * Builds the path caption from a template and rotates templates on the timPath timer. It also
 * switches the current virtual directory. BuildPathCaption turns template tokens into text.
 * NextPathCaption picks a template and advances CaptionIndex in the PathCaptionState that
 * InitPCapts resets and TimPathTick feeds with the selected entry's fields. ShowDirectory, reached
 * from gNextPath, gPrevPath and PathLabelClick, refills List1, calls the RefreshList hook and
 * marks the artwork stale.
 */
#include "frontend/core/path_captions.h"

#include <algorithm>

#include "frontend/core/app.h"
#include "frontend/presentation/image_fit.h"
#include "shared/paths.h"
#include "shared/text.h"

namespace tv {
namespace {

// A plain whole number (optional sign, digits, blanks around): the field tokens of a template.
bool WholeNumber(std::string_view tok, int& out) {
  std::string_view t = TrimView(tok);
  // Tokens longer than six characters are rejected, so at most six digits are read and v stays
  // within 999999, far inside int.
  if (t.empty() || t.size() > 6) return false;
  size_t i = 0;
  bool neg = false;
  if (t[0] == '-' || t[0] == '+') {
    neg = t[0] == '-';
    i = 1;
  }
  // A lone sign has no digits and is not a number.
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
  // Wrapping each "#" and "%" in "^" makes them separate tokens after the split: "1#3%2" becomes
  // "1^#^3^%^2", giving 1, #, 3, %, 2.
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
      // Without a field function a field number adds nothing.
      if (field) out += field(n);
    } else {
      // Other numbers are literal text, as any other token.
      out += tok;
    }
  }
  // Only one break is stripped at each end, so "#1" gives "1" but "##1" keeps one "\r\n".
  if (out.starts_with("\r\n")) out.erase(0, 2);
  if (out.ends_with("\r\n")) out.erase(out.size() - 2);
  return out;
}

int NextPathIndex(int currentDir, int lastDir) {
  // Wraps past the last list: with lastDir 3, list 3 goes to 0.
  return currentDir + 1 > lastDir ? 0 : currentDir + 1;
}

int PrevPathIndex(int currentDir, int lastDir) {
  // Wraps below 0 to lastDir.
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
  // A hidden path element stops the timer and leaves CaptionIndex as it was.
  if (!pathVisible) {
    tick.stopTimer = true;
    return tick;
  }
  // Here the templates are ignored. Index 0 shows the list caption and sets 1; any other index
  // shows field 1 and sets 0.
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
  // Without templates the caption is empty and parts stays 1.
  if (pathCycles.empty()) {
    st.CaptionIndex = 0;
    return tick;
  }
  // Brings an index outside the template list back to the first template.
  if (st.CaptionIndex < 0 || st.CaptionIndex >= static_cast<int>(pathCycles.size())) {
    st.CaptionIndex = 0;
  }
  const std::string& tmpl = pathCycles[st.CaptionIndex];
  tick.caption = BuildPathCaption(tmpl, field, dirCaption);
  // Counts "#" in the raw template, so "1#3%2" gives 2 parts.
  tick.parts = 1 + static_cast<int>(std::count(tmpl.begin(), tmpl.end(), '#'));
  st.CaptionIndex = static_cast<int16_t>(st.CaptionIndex + 1);
  if (st.CaptionIndex >= static_cast<int>(pathCycles.size())) st.CaptionIndex = 0;
  return tick;
}

// ---- The App's current list ----

void FillVisibleList(App& app) {
  PopulateOptions o;
  o.showPath = app.model.path.visible;
  o.showLogo = app.model.element(ElementId::Logo).visible;
  o.LogoGeneration = app.settings.LogoGeneration;
  app.List1 = populateList(app.lists, o);
  // An empty list gets index -1, and Selected then returns an empty record.
  app.ListIndex = app.List1.items.empty() ? -1 : 0;
  Element& logo = app.model.element(ElementId::Logo);
  if (app.List1.hideLogo) {
    logo.picture.clear();
  } else if (!app.List1.LogoImage.empty()) {
    auto found = FindFileNoCase(app.List1.LogoImage);
    logo.picture = found ? found->string() : std::string();
    // A ".png" logo is fitted into the box with its shape kept; other names are handed on as
    // they are (an animation folder fills the box).
    logo.image = logo.box;
    if (found && app.List1.prepareLogo) FitPicture(*found, logo.image, logo.box);
  } else {
    logo.picture.clear();
  }
  // The path caption is replaced only when the list asks for it; otherwise the old caption stays.
  if (app.List1.setPathCaption) app.model.path.caption = app.List1.pathCaption;
}

void ShowDirectory(App& app, int dir) {
  app.lists.CurrentDir = static_cast<int16_t>(dir);
  FillVisibleList(app);
  if (app.hooks.RefreshList) app.hooks.RefreshList();
  app.model.artworkStale = true;
}

namespace {

RecordView Selected(const App& app) {
  if (app.ListIndex < 0 || app.List1.noGames) return EmptyRecord();
  return app.lists.Entry(app.lists.CurrentDir, app.ListIndex);
}

std::string DirCaptionOf(const App& app) {
  const int d = app.lists.CurrentDir;
  return d >= 0 && static_cast<size_t>(d) < app.lists.DirCaption.size()
             ? app.lists.DirCaption[static_cast<size_t>(d)]
             : std::string();
}

}  // namespace

void gNextPath(App& app) {
  // The max with 0 means a negative LastDir wraps both directions onto list 0.
  ShowDirectory(app, NextPathIndex(app.lists.CurrentDir, std::max<int>(app.lists.LastDir, 0)));
}

void gPrevPath(App& app) {
  ShowDirectory(app, PrevPathIndex(app.lists.CurrentDir, std::max<int>(app.lists.LastDir, 0)));
}

void PathLabelClick(App& app, int shift) {
  if (shift == 2)
    gPrevPath(app);
  else
    gNextPath(app);
}

void InitPCapts(App& app, PathCaptionState& st) {
  Timer& t = app.loop.Get("timPath");
  t.Disable();
  int ms = PathTimerInterval(app.settings.PathCycles, app.settings.PathInterval);
  // A single template follows the selection: once per frame is all that can be seen, and it
  // keeps the loop from waking a thousand times a second.
  if (app.settings.PathCycles.size() == 1) {
    const int fps = app.settings.FPS > 0 ? app.settings.FPS : 15;
    // At 15 FPS the interval is 1000 / 15 = 66 ms. FPS 0 or below uses 15, and the max keeps at
    // least 1 ms when FPS exceeds 1000.
    ms = std::max(1, static_cast<int>(1000 / fps));
  }
  t.SetInterval(ms);
  t.Enable();
  // The rotation restarts from the first template.
  st.CaptionIndex = 0;
}

void TimPathTick(App& app, PathCaptionState& st) {
  const RecordView entry = Selected(app);
  // The entry is captured by reference and used only inside this tick's call.
  auto field = [&entry](int n) { return std::string(entry[n]); };
  PathCaptionTick tick = NextPathCaption(st, app.settings.PathCycles, app.settings.AutoPathOn,
                                         app.model.list.noCaptionsOn, app.model.path.visible, field,
                                         DirCaptionOf(app));
  if (tick.stopTimer) {
    app.loop.Get("timPath").Disable();
    // Stopping also clears the shown caption.
    app.model.path.caption.clear();
    return;
  }
  app.model.path.caption = tick.caption;
  app.model.pathParts = tick.parts;
}

}  // namespace tv
