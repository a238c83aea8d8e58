# What forms and pages build on: child maker, page base, chat user fields, hero roles.
set(SOURCES HeroRoles.cpp)
