#pragma once

#include <QWidget>

namespace mirolt::test {

// The first direct child of `parent` of type T. Unlike findChild it also works for widget
// classes without Q_OBJECT (the canvas objects), for which findChild would match any widget.
template <class T>
T* ChildOf(const QWidget* parent) {
  for (QObject* child : parent->children())
    if (auto* typed = dynamic_cast<T*>(child)) return typed;
  return nullptr;
}

// Shows `widget` as an off-screen window of `size`: a hidden widget gets its resize event only
// when shown, so this is what lays it out.
inline void ShowAt(QWidget& widget, QSize size) {
  widget.setAttribute(Qt::WA_DontShowOnScreen);
  widget.resize(size);
  widget.show();
}

}  // namespace mirolt::test
