// The path caption above the list: a template of catalogue fields, literal text, blanks and line
// breaks, rebuilt on the caption timer timPath; and the step to the next or previous list.
//
// Template grammar: "%" is a blank, "#" a line break (CR LF), the number -1 the current list's
// caption, a number 0..13 that field of the selected entry (1 description, 2 year, 3 maker);
// anything else stands for itself. "1#3%2" shows the description, then maker and year.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

struct App;

// The text of one template. field(n) gives field n of the selected entry ("" when none is
// selected). One leading and one trailing line break are removed.
std::string BuildPathCaption(std::string_view tmpl, const std::function<std::string(int)>& field,
                             std::string_view dirCaption);

// The next and previous list number with wrap-around (lastDir is the highest list number).
int NextPathIndex(int currentDir, int lastDir);
int PrevPathIndex(int currentDir, int lastDir);

// The caption rotation. Each tick shows one template and moves to the next one.
struct PathCaptionState {
  int16_t CaptionIndex = 0;
};

// Interval of timPath: 1 ms for a single template (the caption follows the selection), else
// pathInterval.
int PathTimerInterval(const std::vector<std::string>& pathCycles, int pathInterval);

// What one tick of timPath decides.
struct PathCaptionTick {
  bool stopTimer = false;  // the skin hides the path element: stop and clear
  std::string caption;
  int parts = 1;  // parts of the template shown (its "#" line breaks + 1): the font is divided
};

// One tick: with automatic captions and no templates, alternate the list caption and the
// description; else build the template at CaptionIndex and advance by one (wrapping).
PathCaptionTick NextPathCaption(PathCaptionState& st, const std::vector<std::string>& pathCycles,
                                bool autoPathOn, bool noCaptionsOn, bool pathVisible,
                                const std::function<std::string(int)>& field,
                                std::string_view dirCaption);

// ---- The App's current list ----

// Fills the hidden list List1 from the current directory (item 0 selected), with its logo and
// path caption.
void FillVisibleList(App& app);

// Directory dir becomes the current one: its list filled and drawn, the artwork marked stale.
void ShowDirectory(App& app, int dir);

// The next or previous virtual directory (wrapping), shown as ShowDirectory shows it.
void gNextPath(App& app);
void gPrevPath(App& app);

// A mouse press on the path label: with Ctrl (shift state 2) the previous list, else the next.
void PathLabelClick(App& app, int shift);

// The caption timer: InitPCapts sets timPath's interval and starts it; TimPathTick shows the
// next caption (selected entry of the visible list).
void InitPCapts(App& app, PathCaptionState& st);
void TimPathTick(App& app, PathCaptionState& st);

}  // namespace tv
