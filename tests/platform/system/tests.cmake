# The stack-trace cases look for a function of the test program by name: export its symbols.
target_link_options(${exe} PRIVATE -rdynamic)
