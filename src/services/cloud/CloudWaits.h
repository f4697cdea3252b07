// How long the start-up waits for each answer of the cloud services before it goes on without it.
#pragma once

#include <string>

/// The real-time limit of one wait, in seconds: "timeoutSeconds" of the section `section`
/// ("login", "coreStart", "signIn", "configFetch") of the settings "config/cloud"; 10 s when it
/// is missing, and with a warning when it is not a finite number above 0. Read at each wait.
double CloudWaitSeconds(const std::string& section);
