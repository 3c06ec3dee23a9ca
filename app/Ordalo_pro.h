#pragma once

// The program block: the client's entry point. Ends at once, silently and
// with status 0, when another instance runs; otherwise makes the application
// and the program's objects in their fixed order and runs the message loop
// until the application ends. Returns the process's exit status.
int Ordalo_pro(int argc, char** argv);
