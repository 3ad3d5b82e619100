// Waiting out the quarantine of deleted records.
#pragma once

// Makes and deletes as many records as the quarantine holds, so that every
// record deleted before goes back to the heap.
void OutlastQuarantine();
