// Attaches and detaches the library by hand, through the entry routine the
// host glue registered when the library was loaded (which attached it once).
#pragma once

void AttachModule();
void DetachModule();
