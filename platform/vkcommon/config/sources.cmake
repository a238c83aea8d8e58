set(SOURCES
  ConfigDir.cpp IniFile.cpp WideText.cpp StartParams.cpp CommonConfig.cpp PathConfig.cpp GameConfig.cpp
  OptionsConfig.cpp StartupConfig.cpp TextFilter.cpp NetConfig.cpp)
