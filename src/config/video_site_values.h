#pragma once

// The video site's hosts and still-picture endpoint (CMake cache variables), defined in
// the file CMake generates from build_config_values.cpp.in. Apart from
// build_config_values.h so that only the link readers that use them include them.
namespace BuildConfigValues {
extern const char kVideoSiteHost[];
extern const char kVideoShortLinkHost[];
extern const char kVideoThumbnailEndpoint[];
} // namespace BuildConfigValues
