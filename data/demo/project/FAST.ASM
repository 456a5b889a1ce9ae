; FAST.ASM: byte checksum for the demo project.
; unsigned sum_bytes(const unsigned char *p, unsigned n);
        .MODEL  MODEL, C
        .CODE
        PUBLIC  sum_bytes
sum_bytes PROC USES si, p:PTR BYTE, n:WORD
        xor     ax, ax
        mov     si, p
        mov     cx, n
        jcxz    done
next:   mov     dl, [si]
        xor     dh, dh
        add     ax, dx
        inc     si
        loop    next
done:   ret
sum_bytes ENDP
        END
