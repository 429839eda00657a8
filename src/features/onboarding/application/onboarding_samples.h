#pragma once

#include "models/study_pack.h"
#include "utils/task.h"

#include <functional>
#include <optional>

class BibleStudyStore;

// Where the onboarding sample pack comes from: the backend's "samples" bucket by default.
using SamplePackFetch = std::function<Task<std::optional<StudyPack>>()>;

// The first run's samples job: fetches the sample pack and seeds the study library from it
// (which fills only a library not begun yet), looked up only once there is a pack. No
// pack fails the job with the state error "Sample pack unavailable"; a failing seed
// passes its error on.
Task<> installOnboardingSamples(SamplePackFetch fetch, std::function<BibleStudyStore &()> study);
