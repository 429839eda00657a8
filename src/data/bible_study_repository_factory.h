#pragma once

#include "data/bible_study_repository.h"

#include <memory>

// The repository the study store keeps its data in: a new local repository over the
// process's preference store. The store calls it once, when it is made.
std::unique_ptr<BibleStudyRepository> createRepository();
