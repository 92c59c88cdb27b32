#pragma once

#include <QWidget>

#include <functional>

namespace mirolt::sidebar {

// A page that is built the first time it is shown, so that pages the first frame does not show
// (settings, about) cost nothing at start. Until then it is an empty, transparent widget; once
// built, the page fills it.
class LazyPage : public QWidget {
 public:
  explicit LazyPage(std::function<QWidget*()> build, QWidget* parent = nullptr);

  // The built page, or nullptr while the page has never been shown.
  QWidget* Content() const { return m_content; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::function<QWidget*()> m_build;
  QWidget* m_content = nullptr;
};

}  // namespace mirolt::sidebar
