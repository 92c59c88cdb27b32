#pragma once

#include <QWidget>

#include <functional>

namespace mirolt::components {

// Going back, as browsers and file managers do: while `owner` is on screen in the active window,
// Escape, Alt+Left, Backspace and the keyboard's Back key run `onBack`, and so does the mouse's
// back button anywhere in the owner's window. One application filter serves the mouse button for
// every owner and routes a press to the newest owner on screen in that window, so one press goes
// back once. Keep it as a member of the owner.
class BackNavigation {
 public:
  BackNavigation(QWidget* owner, std::function<void()> onBack);
  ~BackNavigation();
  BackNavigation(const BackNavigation&) = delete;
  BackNavigation& operator=(const BackNavigation&) = delete;

  QWidget* Owner() const { return m_owner; }
  // Runs the action from a copy: going back may replace the page that holds the owner.
  void GoBack() const;

 private:
  QWidget* m_owner;
  std::function<void()> m_onBack;
};

}  // namespace mirolt::components
