#include "ui/components/back_navigation.h"

#include <QApplication>
#include <QMouseEvent>
#include <QShortcut>

#include <algorithm>
#include <vector>

namespace mirolt::components {
namespace {

// Watches the whole application for the mouse's back button and hands a press to the newest
// navigation whose owner is on screen in the window that received it.
class BackButtonRoute : public QObject {
 public:
  static BackButtonRoute& Instance() {
    static BackButtonRoute* route = new BackButtonRoute;
    return *route;
  }

  void Register(const BackNavigation* navigation) { m_navigations.push_back(navigation); }
  void Unregister(const BackNavigation* navigation) { std::erase(m_navigations, navigation); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType()) return false;
    if (static_cast<QMouseEvent*>(event)->button() != Qt::BackButton) return false;
    const QWidget* window = static_cast<QWidget*>(watched)->window();
    const auto target = std::find_if(m_navigations.rbegin(), m_navigations.rend(), [window](const BackNavigation* n) {
      return n->Owner()->isVisible() && n->Owner()->window() == window;
    });
    if (target == m_navigations.rend()) return false;
    (*target)->GoBack();
    return true;
  }

 private:
  // Lives as long as the process, so navigations of widgets destroyed late still find it.
  BackButtonRoute() { qApp->installEventFilter(this); }

  std::vector<const BackNavigation*> m_navigations;
};

}  // namespace

BackNavigation::BackNavigation(QWidget* owner, std::function<void()> onBack)
    : m_owner(owner), m_onBack(std::move(onBack)) {
  // One shortcut for all keys: two shortcuts on the same sequence would cancel each other out.
  auto* keys = new QShortcut(owner);
  keys->setKeys({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_Left),
                 QKeySequence(Qt::Key_Backspace), QKeySequence(Qt::Key_Back)});
  // A window shortcut fires only while its owner is visible, so a hidden page never goes back.
  keys->setContext(Qt::WindowShortcut);
  QObject::connect(keys, &QShortcut::activated, owner, [this] { GoBack(); });
  BackButtonRoute::Instance().Register(this);
}

BackNavigation::~BackNavigation() { BackButtonRoute::Instance().Unregister(this); }

void BackNavigation::GoBack() const {
  const auto onBack = m_onBack;
  onBack();
}

}  // namespace mirolt::components
