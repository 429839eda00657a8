#pragma once

// The build's settings (CMake cache variables), defined in the one file CMake generates
// from build_config_values.cpp.in. Read them through BuildConfig.
namespace BuildConfigValues {
extern const char kSupabaseUrl[];
extern const char kSupabasePublishableKey[];
extern const char kAppVersion[];
extern const int kBuildNumber;
extern const char kWebDomain[];
extern const char kWebSiteUrl[];
extern const char kSupportEmail[];
extern const char kPrivacyEmail[];
extern const char kScriptureServiceUrl[];
extern const char kScriptureServiceOperator[];
extern const char kInstagramUrl[];
extern const char kSupadataDashboardUrl[];
extern const char kFacebookUrl[];
extern const char kYouTubeUrl[];
extern const char kNetNotesHost[];
extern const char kCommentarySiteHost[];
// The source tree and the generated-asset folder of this build.
extern const char kSourceAssetRoot[];
extern const char kGeneratedAssetRoot[];
} // namespace BuildConfigValues
