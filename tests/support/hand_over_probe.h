#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <algorithm>
#include <functional>
#include <utility>

namespace mirolt::test {

// Splits the UI thread's work into its hand-overs (every queued call: RunOnUi, a queued
// invocation) and notes what each one did: how many widgets it attached to a parent, and how
// much a caller-given count (tiles placed, rows made) grew meanwhile. Whatever else the event
// loop does between two hand-overs is counted with the first of them, so the figures are an
// upper bound. Work that is sliced shows as many small hand-overs with the event loop running
// between them; work that is not shows as one large one, however fast the machine.
class HandOverProbe : public QObject {
 public:
  explicit HandOverProbe(std::function<int()> count = [] { return 0; }) : m_count(std::move(count)) {
    m_countAtStart = m_count();
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~HandOverProbe() override { QCoreApplication::instance()->removeEventFilter(this); }

  // Closes the hand-over that ran last; call before reading the figures.
  void Finish() { closeHandOver(); }

  int HandOvers() const { return m_handOvers; }
  int MostWidgetsInOneHandOver() const { return m_mostWidgets; }
  int MostGrowthInOneHandOver() const { return m_mostGrowth; }
  // Hand-overs during which the count grew.
  int HandOversThatGrew() const { return m_grew; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MetaCall) {
      closeHandOver();
      ++m_handOvers;
    } else if (event->type() == QEvent::ChildAdded) {
      auto* child = static_cast<QChildEvent*>(event)->child();
      if (child != nullptr && child->isWidgetType()) ++m_widgets;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void closeHandOver() {
    const int count = m_count();
    const int growth = count - m_countAtStart;
    m_mostWidgets = std::max(m_mostWidgets, m_widgets);
    m_mostGrowth = std::max(m_mostGrowth, growth);
    if (growth > 0) ++m_grew;
    m_widgets = 0;
    m_countAtStart = count;
  }

  std::function<int()> m_count;
  int m_countAtStart = 0;
  int m_widgets = 0;
  int m_handOvers = 0;
  int m_mostWidgets = 0;
  int m_mostGrowth = 0;
  int m_grew = 0;
};

}  // namespace mirolt::test
