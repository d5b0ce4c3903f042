#pragma once
// One remote-configuration entry: the remote key, how its value is read, and
// the current value as text (booleans "True"/"False", numbers as decimal text).
#include <string>

#include "API/RemoteConfig/Scripts/RemoteConfigDataType.h"

struct RemoteConfigData {
    std::string Key;
    RemoteConfigDataType DataType = RemoteConfigDataType::String;
    std::string Data;
};
