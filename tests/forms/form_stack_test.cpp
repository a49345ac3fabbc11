// The focus stack: who gets the keys, what closes when, when a closed form goes away, and that a
// form's timers stop with it.
#include "frontend/forms/form_stack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/forms/main_screen.h"

namespace tv {
namespace {

// A form that records what reaches it.
class Probe : public Form {
 public:
  // KeyDown and Click return modal_; a false return lets the stack pass the event down, which is
  // how "Main key 65" reaches the main screen.
  Probe(std::string name, EventLoop& loop, std::vector<std::string>& log, bool modal = true,
        bool closesOnLoss = true)
      : Form(std::move(name), loop), log_(log), modal_(modal), closes_(closesOnLoss) {
    alive_ = true;
  }
  ~Probe() override { log_.push_back(Name() + " destroyed"); }
  bool KeyDown(const FormKey& key) override {
    log_.push_back(Name() + (key.Is(UiUp) ? " up" : " key " + std::to_string(key.code)));
    if (onKey) onKey();
    return modal_;
  }
  bool Click(const FormClick& c) override {
    log_.push_back(Name() + " click");
    return modal_;
  }
  void OnFocusGained() override { log_.push_back(Name() + " gained"); }
  void OnFocusLost() override { log_.push_back(Name() + " lost"); }
  // The stack asks this when the form loses focus; true makes the form close.
  bool ClosesOnFocusLoss() const override { return closes_; }
  std::function<void()> onKey;
  bool alive_ = false;

 private:
  std::vector<std::string>& log_;
  bool modal_, closes_;
};

class FormStackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Binding 38 to UiUp makes Probe log "up" for that code, which keeps the expected logs
    // readable.
    bindings.keys[UiUp] = 38;
    main.OnKeyDown = [this](int code, int) { log.push_back("Main key " + std::to_string(code)); };
    main.FocusGained = [this] { log.push_back("Main gained"); };
    main.FocusLost = [this] { log.push_back("Main lost"); };
  }
  // The stack returns the pushed Form, so it is cast back to Probe for the test to use.
  Probe& Push(const std::string& name, bool modal = true, bool closes = true) {
    return static_cast<Probe&>(stack.Push(std::make_unique<Probe>(name, loop, log, modal, closes)));
  }
  // Returns the entries logged so far and clears the log, so each check sees only new entries.
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  // Before the stack: the forms it destroys last write to it.
  std::vector<std::string> log;
  // The loop is built on the clock, the main screen on the loop, and the stack on all three, so
  // these members must stay in this order.
  FakeClock clock;
  EventLoop loop{clock};
  InputBindings bindings;
  MainScreen main{loop};
  FormStack stack{loop, bindings, main};
};

// Main takes the first key, and pushing frmMenu moves the focus to it. Pushing the non-modal form
// takes the focus from frmMenu, which then closes. Key 65 reaches the see-through form, which does
// not take it, so it goes on to Main.
TEST_F(FormStackTest, KeysGoToTheTopFormAndWhatItLeavesGoesDown) {
  EXPECT_TRUE(stack.MainHasFocus());
  stack.KeyDown(38, 0);
  Push("frmMenu");
  EXPECT_EQ(&stack.Top(), stack.Find("frmMenu"));
  stack.KeyDown(38, 0);
  Push("see-through", /*modal=*/false, /*closes=*/false);
  stack.KeyDown(65, 0);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Main key 38", "Main lost", "frmMenu gained",
                                              "frmMenu up", "frmMenu lost", "see-through gained",
                                              "see-through key 65", "Main key 65"}));
  // frmMenu closed when it lost the focus; the main screen took what the top form left.
  EXPECT_EQ(stack.Find("frmMenu"), nullptr);
}

// A 150 ms repeating timer ticks twice in 300 ms. A Close inside the form's own key handler only
// takes the focus away; the form is destroyed later, while the loop runs, and its timer
// "frmMenu.timhigh" is removed with it, so ticks stays at 2.
TEST_F(FormStackTest, AClosedFormGoesAwayAfterItsHandlerReturnsAndItsTimersStop) {
  Probe& menu = Push("frmMenu");
  int ticks = 0;
  menu.AddTimer("timhigh", 150, true, [&] { ++ticks; });
  loop.RunFor(300);
  EXPECT_EQ(ticks, 2);
  menu.onKey = [&] {
    stack.Close(menu);
    // Still there while its own handler runs.
    EXPECT_TRUE(menu.alive_);
  };
  Take();
  stack.KeyDown(38, 0);
  EXPECT_TRUE(stack.MainHasFocus());
  EXPECT_EQ(Take(), (std::vector<std::string>{"frmMenu up", "frmMenu lost", "Main gained"}));
  loop.RunFor(1000);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"frmMenu destroyed"}));
  EXPECT_EQ(loop.Find("frmMenu.timhigh"), nullptr);
}

// Pushing frmMenu inside the timer already closes frmInput through the loss of focus, so the Close
// that follows is a second close of the same form. After 200 ms only frmMenu remains.
TEST_F(FormStackTest, AFormCanCloseItselfFromItsOwnTimer) {
  Probe& warning = Push("frmInput");
  warning.AddTimer("timsendexit", 100, true, [&] {
    Push("frmMenu");  // frmInput loses the focus and closes
    stack.Close(warning);
  });
  loop.RunFor(200);
  EXPECT_EQ(stack.Find("frmInput"), nullptr);
  EXPECT_EQ(&stack.Top(), stack.Find("frmMenu"));
}

// Because this form does not close on losing focus, Hide only takes it out of the views and gives
// the focus back to Main; Show returns it to the top with the focus, and it is never destroyed.
TEST_F(FormStackTest, AHiddenFormKeepsItsStateAndComesBackOnTop) {
  Probe& search = Push("frmSearch", true, false);
  stack.Hide(search);
  EXPECT_TRUE(stack.MainHasFocus());
  EXPECT_TRUE(stack.Views().empty());
  stack.KeyDown(40, 0);
  stack.Show(search);
  stack.KeyDown(40, 0);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Main lost", "frmSearch gained", "frmSearch lost",
                                              "Main gained", "Main key 40", "Main lost",
                                              "frmSearch gained", "frmSearch key 40"}));
  EXPECT_EQ(stack.Views().size(), 1u);
}

// With no form the stack reports the click as not taken; a modal Probe on top takes it.
TEST_F(FormStackTest, ClicksReachTheMainWindowOnlyWhenNoFormTakesThem) {
  EXPECT_FALSE(stack.Click(FormClick{}));  // the main window handles its own mouse
  Push("frmMenu");
  EXPECT_TRUE(stack.Click(FormClick{}));
}

}  // namespace
}  // namespace tv
