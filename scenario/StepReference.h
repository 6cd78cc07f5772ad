#pragma once

#include <string>

namespace talon {

class StepRegistry;

/// The step reference written from the registered kinds, so it lists exactly what the reader
/// accepts: for the terminal (`talon help run`), and as the Markdown table of the scenario
/// format's documentation (a test holds the document to it).
std::string stepReferenceText(const StepRegistry& steps);
std::string stepReferenceMarkdown(const StepRegistry& steps);

}  // namespace talon
