// One PNG holding several screens side by side at half size.
#pragma once

#include <string>
#include <vector>

bool WriteContactSheet(const std::vector<std::string>& screens, const std::string& path);
