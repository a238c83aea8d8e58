set(SOURCES StateMachine.cpp)
