#pragma once
// The kit's persistent service object: runs the kit's routines (countdowns) so that
// they keep going whatever happens to the objects that asked for them.
#include "TqExtension/Scripts/Common/Singleton.h"

class TqExtensionsManager : public Singleton<TqExtensionsManager> {
public:
    TqExtensionsManager() { isDontDestroyOnLoad = true; }

    // The service object, made on first use. Null only when no engine is running.
    static TqExtensionsManager* Instance();
    // The live one, if any; never makes one.
    static TqExtensionsManager* FindInstance() { return Singleton::Instance(); }
};
