#pragma once

#include "album_collection/refresh_notice.h"
#include "ui/views/window_signature.h"

#include <QString>
#include <QWidget>

#include <string>

class QLineEdit;

namespace mirolt::canvas {
class TextObject;
}

namespace mirolt::components {
class AeroButton;
class GlassProgressBar;
class TextLabel;
}  // namespace mirolt::components

namespace mirolt::importer {
struct DownloadError;
}

namespace mirolt::views {

// The length of a collection key: a UUID in its 36-character text form.
inline constexpr int uuidv4Length = 36;
inline constexpr float kKeyMessageTextSize = 12;
// Room the key entry's frame and margins take beside the key's text, in units.
inline constexpr int kKeyEntryFramePadding = 24;

// Where the user finds their collection key; shown in the page's subtitles.
QString ServiceWebDomain();

// True for a UUID in its standard text form: hexadecimal digits of either case in groups of
// 8-4-4-4-12 separated by hyphens. The version digit is not checked.
bool IsCollectionKey(const QString& text);

// What a key entry says about `text`: that a key is 36 characters long, that the key is invalid,
// or nothing for a whole, valid key.
QString CollectionKeyProblem(const QString& text);

// `text` cut to a key's length in UTF-8 bytes, at a whole character, for pasted text too long
// to be a key; `text` itself when it is not too long.
QString CutToKeyLength(const QString& text);

// A cause as the notices give it ("the service failed (HTTP 500)") as a sentence of its own:
// "The service failed (HTTP 500)."
QString SentenceOf(const std::string& cause);

// The all-artists page's form for connecting to the service: a header, where to find the key,
// the key entry (which takes the focus when the form first shows), a message line, a progress row
// and the buttons. Typing only checks the key; Connect or Enter downloads the collection of a
// valid key on a background task. While a download runs, the entry keeps the focus but takes no
// typing, the progress row shows how far it has come, and Cancel (instead of Connect) stops it;
// Back stops it too and returns to the first screen. Only one download runs at a time: while
// another one runs (a refresh), the form shows that one and Connect starts none. A download that
// succeeds stores the key and the cache file in the configuration and hands the collection to
// the domain; one that fails or is cancelled says why in the message line and the entry can be
// edited again.
class CollectionKeyForm : public QWidget {
  Q_OBJECT

 public:
  explicit CollectionKeyForm(const WindowSignature& s, QWidget* parent = nullptr);

  QLineEdit* Entry() const { return m_entry; }
  // The message line's current text.
  QString Message() const;
  // True while a download runs, whoever started it; the form shows its progress then.
  bool ShowsDownload() const;
  components::GlassProgressBar* ProgressBar() const { return m_progress; }
  components::AeroButton* ConnectButton() const { return m_connect; }
  components::AeroButton* CancelButton() const { return m_cancel; }
  components::AeroButton* BackButton() const { return m_back; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void keyChanged(const QString& text);
  void connectTapped();
  void backTapped();
  void setMessage(const QString& text);
  // Follows the domain's download notice: the progress row and Cancel while one runs, the entry
  // open to typing otherwise, and the reason when one failed.
  void showNotice(const collection::RefreshNotice& notice);
  void downloadFailed(const importer::DownloadError& error);

  WindowSignature m_signature;
  QLineEdit* m_entry;
  canvas::TextObject* m_message;
  components::GlassProgressBar* m_progress;
  components::TextLabel* m_figures;
  QWidget* m_progressRow;
  components::AeroButton* m_back;
  components::AeroButton* m_connect;
  components::AeroButton* m_cancel;
  // Whether the running download is this form's own (leaving the form stops only that one), and
  // whether a download is on show, so that its end is told from a form that never showed one.
  bool m_ownDownload = false;
  bool m_showedDownload = false;
  bool m_focusedOnce = false;
};

}  // namespace mirolt::views
