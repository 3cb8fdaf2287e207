" Quorvel Basic sources: .BAS files (any case).
autocmd BufRead,BufNewFile *.bas,*.BAS,*.Bas setfiletype quorvel
