// How the wizard talks to the operator: Yes/No questions and OK boxes. ScreenPrompt shows message
// boxes when there is a display and asks on the terminal otherwise; tests answer from a table.
#pragma once

#include <string_view>

namespace tv::wiz {

class Prompt {
 public:
  virtual ~Prompt() = default;
  // A Yes/No box; true for Yes.
  virtual bool Ask(std::string_view title, std::string_view text) = 0;
  // An OK box; returns when it is dismissed (on a terminal: when Enter is pressed).
  virtual void Tell(std::string_view title, std::string_view text) = 0;
};

class ScreenPrompt : public Prompt {
 public:
  bool Ask(std::string_view title, std::string_view text) override;
  void Tell(std::string_view title, std::string_view text) override;
};

}  // namespace tv::wiz
