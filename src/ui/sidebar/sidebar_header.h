#pragma once

#include <QString>
#include <QWidget>

namespace mirolt::canvas {
class TextObject;
}

namespace mirolt::sidebar {

// A section header: the label in capitals, small, bold and in the secondary text colour.
class SidebarHeader : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kTextX = 8;
  static constexpr int kTextY = 8;
  static constexpr int kExtraWidth = 16;    // 8 on each side
  static constexpr int kExtraHeight = 12;   // 8 above, 4 below the text
  static constexpr float kTextScale = 0.75f;  // of the theme's text size

  explicit SidebarHeader(const QString& label, QWidget* parent = nullptr);

  const QString& Label() const { return m_label; }
  const canvas::TextObject* Text() const { return m_text; }

  // Re-reads the theme colour and size.
  void Refresh();

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override { return minimumSizeHint(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString m_label;
  canvas::TextObject* m_text;
};

}  // namespace mirolt::sidebar
