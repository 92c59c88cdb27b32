#include "ui/sidebar/lazy_page.h"

#include "ui/layout/stack_layout.h"

#include <utility>

namespace mirolt::sidebar {

LazyPage::LazyPage(std::function<QWidget*()> build, QWidget* parent) : QWidget(parent), m_build(std::move(build)) {
  new layout::StackLayout(this);
}

void LazyPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_content != nullptr || !m_build) return;
  m_content = std::exchange(m_build, nullptr)();
  layout()->addWidget(m_content);
  // Placed now, so the page's first frame already has its full size.
  m_content->setGeometry(rect());
  m_content->show();
}

}  // namespace mirolt::sidebar
