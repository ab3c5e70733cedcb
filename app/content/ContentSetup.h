#pragma once
// Connects the content managers to the running application: the grating catalogue reads through the
// resource manager, and leaving a course empties the bundle table and the resource caches.
void InstallContentManagers();
