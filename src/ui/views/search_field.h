#pragma once

#include "ui/glass_pane/config.h"

#include <QWidget>

#include <functional>

class QLineEdit;

namespace mirolt::glass {
class GlassPane;
}

namespace mirolt::components {
class IconObject;
}

namespace mirolt::views {

inline constexpr int kSearchFieldHeight = 32;
inline constexpr int kSearchFieldIconSize = 18;
inline constexpr int kSearchFieldPadding = 8;

// The search entry on glass: a rounded glass strip with the search icon and a frameless entry.
// The keys that drive the results (Up, Down, Enter, Return, Escape) go to OnKey instead of the
// entry; OnKey answers whether it used the key.
class SearchField : public QWidget {
  Q_OBJECT

 public:
  SearchField(glass::GlassPaneConfigPtr gpc, QWidget* parent = nullptr);

  std::function<void(const QString& text)> OnTextChanged;
  std::function<bool(int key)> OnKey;

  QLineEdit* Entry() const { return m_entry; }
  QString Text() const;
  void Clear();
  // Takes the keyboard focus and, when given, types `text` at the end of the entry.
  void FocusAndType(const QString& text = {});

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutChildren();

  glass::GlassPane* m_glass;
  components::IconObject* m_icon;
  QLineEdit* m_entry;
};

}  // namespace mirolt::views
