#pragma once
// What the verbs that run the report engine (export, find) share: a toolkit
// without a screen for painting, and the engine's errors on stderr.

#include <QGuiApplication>
#include <memory>

#include "control/engine/engine_error.h"

namespace reportctl {

// Pages are painted with the toolkit's fonts, not on a screen.
std::unique_ptr<QGuiApplication> OffscreenApplication();

// The error's headline, file and details in English, one line each, so that
// a line break inside a name from the files is escaped like any other
// control character.
void PrintEngineError(const engine::EngineError& error);

}  // namespace reportctl
