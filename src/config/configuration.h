#pragma once

#include "core/error.h"

#include <QImage>

#include <cstdint>
#include <optional>
#include <string>

namespace mirolt::config {

struct WorkspaceSettings {
  std::string FilePath;          // collection export file loaded at start; empty: none
  std::string Api;               // API base URL without a trailing slash
  bool CheckAppUpdates = false;  // ask the service for a newer release at start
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
};

struct PrivateSettings {
  std::string UserID;  // the collection key (a UUID) or empty; a secret: never logged
};

struct LoadResult;

// All user settings. One instance per process, made by Load and shared by pointer; only the
// UI thread reads or writes it. Pages change the public fields and call SaveToFile.
class Configuration {
 public:
  WorkspaceSettings Workspace;
  AppearanceSettings Appearance;
  PrivateSettings Private;

  // Writes the whole record to the file it was loaded from, replacing the file in one step
  // (a temporary file in the same folder, flushed, then renamed over it), so a failed save
  // leaves the previous file as it was. A newly created file is readable by its owner only.
  Result<void> SaveToFile() const;

  // Restores every Appearance field except BackgroundImage to its default, logging each
  // field's range line. Does not save.
  void ResetAppearance();

  // The decoded configured background (QImage::Format_RGBA8888, non-premultiplied), or a
  // fresh null 0 × 0 image when it could not be loaded.
  QImage GetBackgroundImage() const;

  // The path Load was given; SaveToFile writes there.
  const std::string& ConfigFileLocation() const { return m_configFileLocation; }

 private:
  friend LoadResult Load(const std::string& fileLocation);

  Result<void> validate() const;
  void loadImage();
  void applySetters();

  void setThemeVariant(const std::string& value);
  void setBackgroundImageAlpha(double value);
  void setAeroBlur(uint32_t value);
  void setAeroAlpha(float value);
  void setCornerRadius(float value);
  void setButtonAlpha(float value);
  void setButtonHoverAlpha(float value);
  void setButtonPressedAlpha(float value);
  void setScale(float value);
  void setPrivateUserID(const std::string& value);

  bool hasBackgroundImage() const { return m_backgroundImage.has_value(); }

  std::string m_configFileLocation;
  std::optional<QImage> m_backgroundImage;
};

struct LoadResult {
  Configuration Config;     // always complete and normalised
  std::optional<Error> Err; // the first failure among reading, decoding and validating
  bool FileMissing = false; // Err says the file does not exist
};

// Reads, decodes and validates the TOML file at `fileLocation`, then fills every missing or
// out-of-range value with its default. Never fails as a whole: the record is usable whatever
// the error.
LoadResult Load(const std::string& fileLocation);

}  // namespace mirolt::config
