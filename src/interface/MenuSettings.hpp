#pragma once

// Applies the blood and performance settings.
void SettingsUpdate();
