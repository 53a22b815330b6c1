#pragma once

#include <optional>
#include <string>

#include "platform/FolderChooser.h"

namespace testing_support {

// Answers the folder chooser in place of a person, always with `answer`, and counts how often it
// was opened; the real chooser is back once the object goes.
class AnsweredFolderChooser {
 public:
  explicit AnsweredFolderChooser(std::optional<std::u16string> answer) {
    platform::SetFolderChooserHook([this, answer = std::move(answer)](platform::WindowHandle) {
      ++calls_;
      return answer;
    });
  }
  ~AnsweredFolderChooser() { platform::SetFolderChooserHook(nullptr); }
  AnsweredFolderChooser(const AnsweredFolderChooser&) = delete;
  AnsweredFolderChooser& operator=(const AnsweredFolderChooser&) = delete;

  int Calls() const { return calls_; }

 private:
  int calls_ = 0;  // the chooser opens on the UI thread only
};

}  // namespace testing_support
