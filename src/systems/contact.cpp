#include "systems/contact.h"

void resolve_contact(World&, Entity, Entity) {}
