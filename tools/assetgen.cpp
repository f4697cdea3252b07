// Build-time generator of placeholder art and sound.
int main() { return 0; }
