#pragma once
// How a remote-configuration entry's text is read and cached.

enum class RemoteConfigDataType : int {
    Bool = 0,
    Int = 1,
    Float = 2,
    String = 3,
};
