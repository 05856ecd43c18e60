#pragma once
// What went wrong while opening or exporting a report, kept as a kind, the
// file concerned and the details, so that a message can be produced in the
// viewer's language (Korean or English) rather than fixed here.

#include <QString>
#include <QStringList>

#include "control/text/detail_text.h"

namespace engine {

enum class EngineErrorKind {
  None,
  NoReport,             // the parameter text names no template or no data file
  TemplateOutsideRoot,  // the template name leads out of the repository root
  TemplateNotFound,
  InstallationNotFound, // the folder holding the report folder is missing (file: that folder)
  TemplateUnreadable,
  TemplateInvalid,      // details: "file:line: problem" per problem
  TemplateDataMismatch, // the template names data columns the data file lacks
  DataNotFound,
  DataUnreadable,       // includes "not a regular file"
  DataEmpty,
  DataTooLarge,
  DataChanged,  // a data file used in place changed under the report; its old bytes are gone
  OutOfMemory,
  ExportUnsupported,    // unknown file extension
  ExportFailed,         // the output could not be written
  Cancelled,
};

struct EngineError {
  EngineErrorKind kind = EngineErrorKind::None;
  QString file;         // the file the problem concerns
  control::DetailTexts details;  // technical details (template problems, system errors)
  // A finished XLSX export: cells cut to the most a cell holds (each ends
  // with the cut marker). Not an error; the caller says so beside "done".
  qint64 cellsCut = 0;

  bool ok() const { return kind == EngineErrorKind::None; }
};

using MessageLanguage = control::TextLanguage;

// One-line headline for the kind, e.g. "The report template was not found."
QString ErrorHeadline(EngineErrorKind kind, MessageLanguage language);

// How a detail stands to its error's headline. Data and template details
// say "<file>: <reason>"; the reason may be the headline again in other
// words ("The data file is empty." / "the file is empty (0 bytes)").
enum class DetailWeight {
  Adds,     // says something the headline does not: shown beside it
  Repeats,  // says only what the headline says: left out where the headline is shown
  Figures,  // the headline's reason with its figures: a one-line message shows it instead
};
DetailWeight WeightAgainstHeadline(EngineErrorKind kind, const control::DetailText& detail);

// The details worth showing under the headline (Repeats left out).
control::DetailTexts DetailsBesideHeadline(const EngineError& error);

// Headline, the file, and the details, one per line.
QString ErrorMessage(const EngineError& error, MessageLanguage language);

// What a finished export still has to tell (cells cut); empty when nothing.
QString ExportNote(const EngineError& result, MessageLanguage language);

}  // namespace engine
