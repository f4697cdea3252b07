// Entry point: parses the flags, picks the backend and runs the frame loop.
int main() { return 0; }
