/* Packed relative relocations (DT_RELR): glibc loads an object that has them only when it names
   libc's version GLIBC_ABI_DT_RELR among the versions it needs, which lld 14 does not write by
   itself. This reference to the version's own symbol makes lld write it. It lies in a section that
   is not loaded, so it costs no relocation and no byte of memory. */
	.symver lobby_glibc_abi_dt_relr, GLIBC_ABI_DT_RELR@GLIBC_ABI_DT_RELR
	.section .lobby.dt_relr_version,"",@progbits
	.quad lobby_glibc_abi_dt_relr
	.section .note.GNU-stack,"",@progbits
