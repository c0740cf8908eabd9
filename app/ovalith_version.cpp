// The program's title: it names the settings file and the window.
extern const char* const kApplicationTitle;
const char* const kApplicationTitle = "Ovalith";
