#pragma once

#include "core/error.h"

#include <QImage>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mirolt::config {

// The most a collection download may announce or send, in MiB: far above any real collection,
// low enough that a runaway answer cannot fill the disk. The file names it only when changed.
inline constexpr uint32_t kMaxDownloadMBDefault = 4096;

struct WorkspaceSettings {
  std::string FilePath;          // collection export file loaded at start; empty: none
  std::string Api;               // API base URL without a trailing slash
  bool CheckAppUpdates = false;  // ask the service for a newer release at start
  uint32_t MaxDownloadMB = kMaxDownloadMBDefault;  // download size limit, 1…1048576
};

struct AppearanceSettings {
  std::string ThemeVariant;           // "light", "dark" or "auto"
  std::string BackgroundImage;        // built-in photograph name without ".jpg"
  double BackgroundImageAlpha = 0;    // translucency of the window background, 0.1…1
  uint32_t AeroBlur = 0;              // blur sigma of glass surfaces, 1…100
  float AeroAlpha = 0;                // glass tint alpha, 0.1…1
  float CornerRadius = 0;             // glass corner radius, 1…100
  float ButtonAlpha = 0;              // idle glass button alpha, 0.1…1
  float ButtonHoverAlpha = 0;         // hovered glass button alpha, 0.1…1
  float ButtonPressedAlpha = 0;       // pressed glass button alpha, 0.1…1
  float Scale = 0;                    // interface scale, 0.5…2

  bool operator==(const AppearanceSettings&) const = default;
};

struct PrivateSettings {
  std::string UserID;  // the collection key (a UUID) or empty; a secret: never logged
};

// How the collection is browsed: the orders of the artist grid and of an artist's albums, and
// the filter. The file holds these in a table of their own, written only once a choice differs
// from the default, so the files of those who never change them keep their bytes.
struct BrowseSettings {
  std::string ArtistOrder = "name";   // "name", "albums", "dr-high" or "dr-low"
  std::string AlbumOrder = "year";    // "year", "title", "dr-high" or "dr-low"
  std::vector<std::string> DRBands;   // "compressed", "moderate", "dynamic", "very-dynamic"; none: every DR
  std::vector<std::string> Sources;   // source display names ("CD", …); none: every source

  bool operator==(const BrowseSettings&) const = default;
};

struct LoadResult;
struct DecodeReport;
struct AppearanceField;

// What a successful save did beside writing the file.
struct SaveReport {
  // Where the file that could not be read at start was copied before it was replaced; empty
  // when no copy was needed.
  std::string KeptCopy;
};

// All user settings. One instance per process, made by Load and shared by pointer; only the
// UI thread reads or writes it. Pages change the public fields and call SaveToFile.
class Configuration {
 public:
  WorkspaceSettings Workspace;
  AppearanceSettings Appearance;
  PrivateSettings Private;
  BrowseSettings Browse;

  // Writes the whole record to the file it was loaded from, replacing the file in one step
  // (a temporary file in the same folder, flushed, then renamed over it), so a failed save
  // leaves the previous file as it was. A new file, and any file once it holds the collection
  // key, is readable by its owner only. A file that could not be read at start is copied aside
  // before the first save replaces it; a save that cannot make that copy writes nothing.
  Result<SaveReport> SaveToFile();

  // Restores every Appearance field except BackgroundImage to its default and logs that it did
  // (one line, no range lines). Does not save.
  void ResetAppearance();

  // The Appearance settings ResetAppearance would leave, without changing anything.
  AppearanceSettings DefaultAppearance() const;

  // Whether the configured background is an embedded photograph that reads as an image. Only
  // its header is read at load: the pixels are decoded where they are drawn.
  bool HasBackgroundImage() const { return m_hasBackgroundImage; }
  // The configured background decoded now (QImage::Format_RGBA8888, non-premultiplied), or a
  // null 0 × 0 image when there is none. The configuration keeps no pixels: each call decodes.
  QImage GetBackgroundImage() const;

  // The collection file this session shows: the one opened only to look at, while there is
  // one, else Workspace.FilePath.
  const std::string& ShownFilePath() const { return m_viewedFile.empty() ? Workspace.FilePath : m_viewedFile; }
  // Shows `path` for this session without making it the configured collection: the file
  // keeps Workspace.FilePath, whatever is saved meanwhile (a file named on the command line or
  // dropped on the window is only being looked at).
  void ViewFileOnly(std::string path) { m_viewedFile = std::move(path); }
  // The user chose `path` as the collection (the file dialog, a download): it becomes
  // Workspace.FilePath, to be loaded at the next start once saved, and a file being looked at
  // is no longer shown instead. Does not save.
  void ChooseCollectionFile(std::string path) {
    m_viewedFile.clear();
    Workspace.FilePath = std::move(path);
  }

  // The path Load was given; SaveToFile writes there.
  const std::string& ConfigFileLocation() const { return m_configFileLocation; }

  // Why none of the file's values could be used (it exists but could not be read, or is no
  // TOML document), until a save has copied it aside and replaced it.
  const std::optional<Error>& UnusableFile() const { return m_unusableFile; }
  // What the file held that was not understood, each with what became of it, until a save has
  // copied the file aside; and the fields recovered line by line from an unreadable file.
  const std::vector<std::string>& NotUnderstood() const { return m_notUnderstood; }
  const std::vector<std::string>& Recovered() const { return m_recovered; }

 private:
  friend LoadResult Load(const std::string& fileLocation);

  Result<void> validate() const;
  void loadImage();
  // Runs every setter; a field the file did not provide takes its default without a line.
  void applySetters(const DecodeReport& read);

  // Whether a setter logs the value it turns away. A value that never came from the file is
  // replaced quietly: a line about it would name a value the user never wrote.
  enum class Rejection { Log, Quiet };

  void resetAppearance(Rejection rejection);
  void setThemeVariant(const std::string& value, Rejection rejection = Rejection::Log);
  // Keeps the field's value when it is in range; otherwise logs (when asked) and stores its default.
  void setAppearanceNumber(const AppearanceField& field, Rejection rejection);
  void setMaxDownloadMB(uint32_t value, Rejection rejection);
  void setPrivateUserID(const std::string& value);

  std::string m_configFileLocation;
  std::string m_viewedFile;  // the file ViewFileOnly shows; never saved
  bool m_hasBackgroundImage = false;  // whether its header read as an image at load
  std::optional<Error> m_unusableFile;
  std::vector<std::string> m_notUnderstood;
  std::vector<std::string> m_recovered;
  std::string m_keptCopy;  // the copy made of the unusable file, once made
};

struct LoadResult {
  Configuration Config;     // always complete and normalised
  std::optional<Error> Err; // the first failure among reading, decoding and validating
  bool FileMissing = false; // Err says the file does not exist
};

// The largest configuration file read; anything larger is no settings file.
constexpr int64_t kMaxConfigFileBytes = 4 * 1024 * 1024;

// Reads, decodes and validates the TOML file at `fileLocation`, then fills every missing or
// out-of-range value with its default. Only a regular file of at most kMaxConfigFileBytes is
// read. A value that cannot be used costs only its own field. Never fails as a whole: the
// record is usable whatever the error. Logs every problem first, then the values it replaced.
LoadResult Load(const std::string& fileLocation);

// The embedded background photograph `name` decoded in the format its decoder gives (RGB32 for
// the built-in JPEGs), which the painter scales and blends fastest; a null image when there is
// none by that name or it does not decode. Does not log.
QImage DecodeBackgroundImage(const std::string& name);

}  // namespace mirolt::config
