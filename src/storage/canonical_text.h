#pragma once

#include <string>

#include "storage/entity_template.h"

/// The one textual form of a template: a space-separated token per present
/// component in catalogue order (for example "body=50,200,0,0 radius=20
/// player"); the empty template is "". Floats print as %.9g, so equal texts
/// mean equal values. Used by kestrix-sim and the tests.
std::string canonical_text(const EntityTemplate& t);
