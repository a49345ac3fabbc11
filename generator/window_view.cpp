/*
 * Shows a run in an SDL window, drawing text with SDL_ttf in a font chosen through fontconfig.
 * RunInWindow sets up SDL, the font, the window and a software renderer, then hands a WindowView
 * to the Generator. It either runs once (silent) or loops on events, starting a run on Enter,
 * Alt+G or a click on the button. During a run, ShowRecord and ShowProgress only store values;
 * Pump, at most every 100 ms, drains events and redraws, turning the pending record into label
 * texts. Cached caption textures must be released before the renderer is destroyed.
 */
#include "generator/window_view.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "generator/run_view.h"
#include "shared/text.h"

namespace tv::gen {
namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 520;
const char* const kTitle = "List Generator Version 5.0";
const char* const kDisclaimer =
    "IMPORTANT NOTE:  This generator reads the mame.cfg file you have setup for the front end in "
    "the \"cfgs\" folder and makes it's own dat file by calling mame.  A mame dat file is not "
    "needed and shouldn't be included in this list.";

// The label captions beside the twelve record fields (lrom .. LDriverC).
constexpr std::array<const char*, 13> kFieldNames = {
    "Rom", "Description", "Year",  "Manufacturer", "Clone Of",  "Emulator", "Category", "Ver Added",
    "",    "Driver",      "Video", "Input",        "Driver Src"};

// The file of the labels' font: the old window used Arial Unicode MS; fontconfig gives the
// nearest face installed.
std::string FontFile() {
  // An empty result leaves RunInWindow without a font, so it returns false.
  std::string file;
  if (!FcInit()) return file;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("Arial Unicode MS"));
  // The substitutions fill in defaults so that FcFontMatch returns the nearest installed face.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res;
  if (FcPattern* match = FcFontMatch(nullptr, pat, &res)) {
    FcChar8* f = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &f) == FcResultMatch) {
      // The string belongs to match, so it is copied before match is destroyed.
      file = reinterpret_cast<const char*>(f);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  return file;
}

class WindowView : public RunView {
 public:
  WindowView(SDL_Window* w, SDL_Renderer* r, TTF_Font* f, bool silent)
      : window_(w), renderer_(r), font_(f), silent_(silent) {}
  // RunInWindow calls ReleaseTextures before destroying the renderer, so fixed_ is already empty
  // by the time the destructor runs.
  ~WindowView() override { ReleaseTextures(); }
  // Before the renderer goes.
  void ReleaseTextures() {
    for (auto& [text, tex] : fixed_) {
      if (tex) SDL_DestroyTexture(tex);
    }
    fixed_.clear();
  }
  WindowView(const WindowView&) = delete;
  WindowView& operator=(const WindowView&) = delete;

  void SetCaption(std::string_view text) override {
    caption_ = ToDisplayUtf8(text);
    SDL_SetWindowTitle(window_, caption_.c_str());
    Draw();
  }
  void ShowField(int field, std::string_view value) override {
    // The pending record is taken first, so the field set here is not overwritten by the older
    // record at the next Draw.
    TakePending();
    if (field >= 0 && field < kFieldCount)
      fields_[static_cast<size_t>(field)] = ToDisplayUtf8(value);
  }
  // Records come by the ten thousand a second: each is only copied (into the same storage), and
  // made into label texts when the window is next drawn, so the labels always end on the last.
  void ShowRecord(const GameRecord& r) override {
    pending_ = r;
    havePending_ = true;
  }
  void ShowProgress(const Progress& p) override {
    progress_ = p;
    haveProgress_ = true;
  }
  void Pump() override {
    // Between pumps, window events wait in SDL's queue.
    if (!Due()) return;
    lastPump_ = SDL_GetTicks();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      // A close during a run ends the program when the run is done; a click starts nothing.
      if (e.type == SDL_QUIT) quit_ = true;
    }
    Draw();
  }
  void Alert(std::string_view title, std::string_view text) override {
    std::string t(title), m = ReplaceAll(text, "\r\n", "\n");
    // In silent mode nothing waits for a person; the message goes to stderr.
    if (silent_) {
      std::fprintf(stderr, "%s: %s\n", t.c_str(), m.c_str());
    } else {
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, t.c_str(), m.c_str(), window_);
    }
  }

  // Interactive: the button, the dat files, the disclaimer; hidden while a run goes on.
  void SetIdle(bool idle, std::vector<std::string> dats) {
    // Draw shows the bar only while running or in silent mode.
    if (!idle) haveProgress_ = false;  // a new run starts its own bar
    idle_ = idle;
    dats_ = std::move(dats);
    Draw();
  }
  void SetFirstRunDone() { disclaimer_ = false; }
  bool quit() const { return quit_; }
  void RequestQuit() { quit_ = true; }
  // The same rectangle is used for drawing and for hit testing: x 520, y 460, 180 by 40.
  SDL_Rect Button() const { return {kWidth - 200, kHeight - 60, 180, 40}; }

  void Draw() {
    TakePending();
    // Silent mode draws white on black; interactive mode draws black on grey.
    const SDL_Color fg = silent_ ? SDL_Color{255, 255, 255, 255} : SDL_Color{0, 0, 0, 255};
    if (silent_)
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    else
      SDL_SetRenderDrawColor(renderer_, 212, 208, 200, 255);
    SDL_RenderClear(renderer_);
    int y = 12;
    Text(caption_.empty() ? kTitle : caption_, 16, y, fg, kWidth - 32);
    y += 34;
    for (int i = 0; i < kFieldCount; ++i) {
      // These two fields get no row; each other field takes a row 24 px high.
      if (i == kRomFolder || i == kFavorite) continue;
      Fixed(kFieldNames[static_cast<size_t>(i)], 16, y, fg, 120);
      Text(fields_[static_cast<size_t>(i)], 150, y, fg, kWidth - 166);
      y += 24;
    }
    if (haveProgress_ && (silent_ || !idle_)) y = DrawProgress(y + 8, fg);
    if (!silent_ && idle_) {
      y += 8;
      if (disclaimer_) {
        y = Wrapped(kDisclaimer, 16, y, fg, kWidth - 32) + 8;
      }
      Text("Dat files to merge:", 16, y, fg, 300);
      y += 22;
      for (const auto& d : dats_) {
        // The list stops 80 px above the bottom so that it stays clear of the button.
        if (y > kHeight - 80) break;
        Text("  " + ToDisplayUtf8(d), 16, y, fg, 400);
        y += 20;
      }
      SDL_Rect b = Button();
      SDL_SetRenderDrawColor(renderer_, 240, 240, 240, 255);
      SDL_RenderFillRect(renderer_, &b);
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderDrawRect(renderer_, &b);
      Text("Generate List", b.x + 30, b.y + 10, SDL_Color{0, 0, 0, 255}, b.w - 20);
    }
    SDL_RenderPresent(renderer_);
  }

 private:
  // The bar (empty while the share is unknown) and its line of text under it; returns the y below.
  int DrawProgress(int y, SDL_Color fg) {
    constexpr int kBarHeight = 18;
    SDL_Rect bar{16, y, kWidth - 32, kBarHeight};
    if (progress_.share >= 0) {
      SDL_Rect done = bar;
      // Example: a share of 0.5 of a 688 px bar fills 344 px.
      done.w = static_cast<int>(progress_.share * bar.w);
      SDL_SetRenderDrawColor(renderer_, 40, 110, 210, 255);
      SDL_RenderFillRect(renderer_, &done);
    }
    SDL_SetRenderDrawColor(renderer_, fg.r, fg.g, fg.b, 255);
    SDL_RenderDrawRect(renderer_, &bar);
    Text(ProgressText(progress_), 16, y + kBarHeight + 4, fg, kWidth - 32);
    return y + kBarHeight + 28;
  }

  // Unsigned subtraction keeps working when the tick count wraps. lastPump_ starts at 0, so the
  // first Pump is due 100 ms after SDL starts counting.
  bool Due() const { return SDL_GetTicks() - lastPump_ >= 100; }

  void TakePending() {
    if (!havePending_) return;
    for (int i = 0; i < kFieldCount; ++i)
      fields_[static_cast<size_t>(i)] = ToDisplayUtf8(pending_[i]);
    havePending_ = false;
  }

  // Captions that never change are rendered once.
  void Fixed(const char* s, int x, int y, SDL_Color c, int maxWidth) {
    // operator[] inserts a null entry on first use, and the key is the pointer rather than the
    // text. The colour of the first render is kept. If rendering fails, the entry stays null and
    // is retried at the next draw.
    SDL_Texture*& tex = fixed_[s];
    if (!tex) {
      SDL_Surface* surf = TTF_RenderUTF8_Blended(font_, s, c);
      if (!surf) return;
      tex = SDL_CreateTextureFromSurface(renderer_, surf);
      SDL_FreeSurface(surf);
      if (!tex) return;
    }
    int w = 0, h = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
    // Wider text is cropped through the source rectangle, not scaled.
    w = std::min(w, maxWidth);
    SDL_Rect src{0, 0, w, h}, dst{x, y, w, h};
    SDL_RenderCopy(renderer_, tex, &src, &dst);
  }

  void Text(const std::string& s, int x, int y, SDL_Color c, int maxWidth) {
    if (s.empty()) return;
    // Rendered and destroyed on every call, unlike Fixed.
    SDL_Surface* surf = TTF_RenderUTF8_Blended(font_, s.c_str(), c);
    if (!surf) return;
    if (SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surf)) {
      int w = std::min(surf->w, maxWidth);
      SDL_Rect src{0, 0, w, surf->h}, dst{x, y, w, surf->h};
      SDL_RenderCopy(renderer_, tex, &src, &dst);
      SDL_DestroyTexture(tex);
    }
    SDL_FreeSurface(surf);
  }
  int Wrapped(const std::string& s, int x, int y, SDL_Color c, int width) {
    SDL_Surface* surf =
        TTF_RenderUTF8_Blended_Wrapped(font_, s.c_str(), c, static_cast<Uint32>(width));
    // When rendering fails, y is returned unchanged and nothing takes up space.
    if (!surf) return y;
    if (SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surf)) {
      SDL_Rect dst{x, y, surf->w, surf->h};
      SDL_RenderCopy(renderer_, tex, nullptr, &dst);
      SDL_DestroyTexture(tex);
    }
    int h = surf->h;
    SDL_FreeSurface(surf);
    return y + h;
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  TTF_Font* font_;
  bool silent_;
  bool idle_ = true;
  bool disclaimer_ = true;
  bool quit_ = false;
  Uint32 lastPump_ = 0;
  std::string caption_;
  std::array<std::string, kFieldCount> fields_;
  GameRecord pending_;
  bool havePending_ = false;
  Progress progress_;
  bool haveProgress_ = false;
  std::map<const char*, SDL_Texture*> fixed_;
  std::vector<std::string> dats_;
};

}  // namespace

bool DisplayAvailable() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  // These drivers count as having no display.
  if (driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
    return false;
  }
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  // Only a non-empty DISPLAY or WAYLAND_DISPLAY counts.
  return (x && *x) || (w && *w);
}

bool RunInWindow(Generator& gen, bool silent, int* exitCode) {
  // False means no window was shown; every failure path undoes what it had set up before
  // returning.
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  if (TTF_Init() != 0) {
    SDL_Quit();
    return false;
  }
  TTF_Font* font = nullptr;
  std::string file = FontFile();
  if (!file.empty()) font = TTF_OpenFont(file.c_str(), 15);
  SDL_Window* window = font ? SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED,
                                               SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0)
                            : nullptr;
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  // One check covers all three steps: without a font there is no window, and without a window
  // there is no renderer.
  if (!renderer) {
    if (window) SDL_DestroyWindow(window);
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    SDL_Quit();
    return false;
  }

  WindowView view(window, renderer, font, silent);
  // The view lives on this stack frame, so it is detached from the generator before the function
  // returns.
  gen.SetView(&view);
  gen.Startup();
  view.SetCaption(kTitle);
  int code = 0;
  if (silent) {
    view.SetIdle(false, {});
    code = gen.Run().ExitCode();
  } else {
    view.SetIdle(true, gen.DatFiles());
    while (!view.quit()) {
      SDL_Event e;
      // The wait wakes every 500 ms even when no event arrives.
      if (!SDL_WaitEventTimeout(&e, 500)) continue;
      bool start = false;
      if (e.type == SDL_QUIT) view.RequestQuit();
      if (e.type == SDL_KEYDOWN) {
        SDL_Keycode k = e.key.keysym.sym;
        if (k == SDLK_ESCAPE) view.RequestQuit();
        // Alt+G, the button's access key, and Enter press it.
        start = k == SDLK_RETURN || (k == SDLK_g && (e.key.keysym.mod & KMOD_ALT));
      }
      // Only a release inside the button starts a run.
      if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) {
        SDL_Point p{e.button.x, e.button.y};
        SDL_Rect b = view.Button();
        start = SDL_PointInRect(&p, &b);
      }
      // Window events, such as being uncovered, redraw the window.
      if (e.type == SDL_WINDOWEVENT) view.Draw();
      if (start) {
        view.SetFirstRunDone();
        view.SetIdle(false, {});
        // Run blocks; during it, events are handled only through the view's Pump. code keeps the
        // last run's result and stays 0 when the window closes before any run.
        code = gen.Run().ExitCode();
        // The dat list is read again after each run.
        view.SetIdle(true, gen.DatFiles());
      }
    }
  }
  gen.SetView(nullptr);
  // Textures go before the renderer that made them.
  view.ReleaseTextures();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  TTF_CloseFont(font);
  TTF_Quit();
  SDL_Quit();
  *exitCode = code;
  return true;
}

}  // namespace tv::gen
